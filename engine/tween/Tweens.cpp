#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenCore.h"

namespace engine {

Tweens::Tweens(Scene& scene) : SceneSystem(scene) {}

Tweens::~Tweens() {
    // The scene's objects are gone: nothing may be written or called any more.
    for (auto& c : _tweens) {
        c->owner = nullptr;
        c->Drop();
        c->Release();
    }
}

Tween Tweens::Add(std::shared_ptr<detail::TweenCore> core) {
    core->owner = this;
    core->createdFrame = scene().time().frameCount();
    _tweens.push_back(core);
    return Tween(std::move(core));
}

void Tweens::PostUpdate() {
    const Time& time = scene().time();
    const long frame = time.frameCount();
    const double scaled = static_cast<double>(time.deltaTime()) * _timeScale;
    const double unscaled = static_cast<double>(time.unscaledDeltaTime()) * _timeScale;

    // By index and through raw pointers: callbacks may add tweens (appended, and first advanced
    // next frame) or kill them (marked, and removed below), but nothing leaves the list here.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        detail::TweenCore* c = _tweens[i].get();
        if (c->killed || c->parent) {
            _dirty = true;
            continue;
        }
        if (c->paused || c->createdFrame >= frame) continue;
        c->Advance((c->ignoreTimeScale ? unscaled : scaled) * c->speed);
        if (c->killed) _dirty = true;
    }

    if (!_dirty) return;
    _dirty = false;
    // Let go of finished tweens' callbacks first (their captures may own handles), then remove
    // them and those that moved into a sequence.
    for (size_t i = 0; i < _tweens.size(); ++i)
        if (_tweens[i]->killed && !_tweens[i]->parent) _tweens[i]->Release();
    std::erase_if(_tweens, [](const auto& c) { return c->killed || c->parent; });
}

bool Tweens::Matches(const detail::TweenCore& c, const Object* target,
                     const GameObject* asObject) const {
    if (c.killed || c.parent) return false;
    return asObject ? c.TargetsObject(asObject) : c.Targets(target);
}

int Tweens::KillAll(Object* target, bool complete) {
    if (!target) return 0;
    const auto* asObject = dynamic_cast<const GameObject*>(target);
    int killed = 0;
    // Tweens created by the callbacks of those being completed are not killed.
    const size_t n = _tweens.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = _tweens[i];  // kept alive through its callbacks
        if (!Matches(*c, target, asObject)) continue;
        if (complete) c->Complete();
        c->Kill();
        ++killed;
    }
    if (killed) _dirty = true;
    return killed;
}

int Tweens::KillEverything(bool complete) {
    int killed = 0;
    const size_t n = _tweens.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = _tweens[i];
        if (c->killed || c->parent) continue;
        if (complete) c->Complete();
        c->Kill();
        ++killed;
    }
    if (killed) _dirty = true;
    return killed;
}

int Tweens::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const auto& c) { return !c->killed && !c->parent; }));
}

int Tweens::FiniteActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& c) {
        return !c->killed && !c->parent && c->loops >= 0 && !c->paused;
    }));
}

bool Tweens::IsTweening(const Object* target) const {
    if (!target) return false;
    const auto* asObject = dynamic_cast<const GameObject*>(target);
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& c) { return Matches(*c, target, asObject); });
}

int KillTweens(Component* target, bool complete) {
    if (!target || !target->gameObject()) return 0;
    Tweens* tweens = target->scene().FindSystem<Tweens>();
    return tweens ? tweens->KillAll(target, complete) : 0;
}

int KillTweens(GameObject* target, bool complete) {
    if (!target) return 0;
    Tweens* tweens = target->scene().FindSystem<Tweens>();
    return tweens ? tweens->KillAll(target, complete) : 0;
}

}  // namespace engine
