/*
 * Implements the Tween handle as a thin front over a shared TweenCore: setters write the core's
 * fields and control calls are passed on to it. Live() guards settings that a tween inside a
 * sequence may still change, while TopLevel() guards delay, loops, speed and playback, which the
 * sequence controls. Ignored setters still return the handle, so chains go on. Elapsed, Duration,
 * IsComplete and CompletedLoops read the core directly and so still answer after the tween has
 * ended.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Testing `killed` covers finished tweens too, since finishing ends in a kill. The raw pointer is
// valid only while some handle or owner keeps the core.
detail::TweenCore* Tween::Live() const {
    return _core && !_core->killed ? _core.get() : nullptr;
}

detail::TweenCore* Tween::TopLevel(const char* operation) const {
    detail::TweenCore* c = Live();
    if (c && c->parent) {
        Log::WarningOnce(std::string("Tween::") + operation +
                         ": the tween plays inside a sequence, which controls it; ignored");
        return nullptr;
    }
    return c;
}

// Also puts the overshoot and period back to their defaults, discarding values from an earlier
// three-argument call.
Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, DEFAULT_OVERSHOOT, 0);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto* c = Live()) {
        c->ease = ease;
        c->easeParam = overshootOrAmplitude;
        c->easePeriod = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the delay is over; a negative delay counts as none.
    if (auto* c = TopLevel("SetDelay"); c && !c->started) c->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = TopLevel("SetLoops")) {
        // Any negative count becomes -1 and 0 becomes 1, so the core never sees zero loops and can
        // use `loops - 1` as the last index.
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* c = Live(); c && !c->started) c->relative = relative;
    return *this;
}

Tween& Tween::SetSpeed(float speed) {
    if (auto* c = TopLevel("SetSpeed")) c->speed = std::max(speed, 0.0f);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto* c = TopLevel("SetUpdate")) c->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

// A null target detaches the tween, which then no longer depends on any object's life.
Tween& Tween::SetTarget(Component* target) {
    if (auto* c = Live()) c->SetTarget(target, target ? target->gameObject() : nullptr);
    return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
    if (auto* c = Live()) c->SetTarget(target, target);
    return *this;
}

// Each event holds one callback, so setting it again replaces the earlier one.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* c = Live()) c->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* c = Live()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto* c = Live()) c->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* c = Live()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* c = Live()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    auto* c = TopLevel("Kill");
    if (!c) return;
    auto keep = _core;  // a callback may drop the last other reference
    if (complete) c->Complete();
    // After a normal Complete() a plain tween is already killed and this returns at once. It
    // matters when Kill(true) is called from OnComplete, where Complete() returns early because
    // `complete` is set.
    c->Kill();
}

void Tween::Complete() {
    auto* c = TopLevel("Complete");
    if (!c) return;
    auto keep = _core;
    c->Complete();
}

// Only sets a flag and leaves the playhead alone, so Play() resumes from the same spot. Advance()
// does not test it; whoever steps the tween must.
void Tween::Pause() {
    if (auto* c = TopLevel("Pause")) c->paused = true;
}

void Tween::Play() {
    if (auto* c = TopLevel("Play")) c->paused = false;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    const auto* c = Live();
    // `complete` is set before OnComplete runs and `killed` after it, so inside that callback the
    // tween is active but no longer playing.
    return c && !c->paused && !c->complete;
}

bool Tween::IsComplete() const {
    return _core && _core->complete;
}

float Tween::Elapsed() const {
    return _core ? static_cast<float>(_core->Elapsed()) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0;
    if (!includeLoops) return _core->duration;
    if (_core->loops < 0) return std::numeric_limits<float>::infinity();
    return _core->duration * static_cast<float>(_core->loops);
}

// A finished tween's playhead stays in its last loop: after 3 loops `loop` is 2, so the count is
// taken from `loops`.
int Tween::CompletedLoops() const {
    if (!_core) return 0;
    return _core->complete ? std::max(_core->loops, 1) : _core->loop;
}

}  // namespace engine
