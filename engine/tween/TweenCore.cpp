/*
 * Runs a tween's playhead through its delay and loops and fires its callbacks. Advance() steps by
 * frame time at top level, while GotoLocal() places the tween at an absolute time for a sequence;
 * both start it through Begin() and move it through MoveTo(), which calls the subclass's Render().
 * Callbacks may kill the tween, so `killed` is tested again before work continues. Kill() ends it
 * with OnKill, Drop() without any callback.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine::detail {
namespace {

// Runs a callback that fires at most once per tween life; the callable is let go first so a
// callback that replaces or drops its own tween cannot destroy the code that is running.
void FireOnce(std::function<void()>& f) {
    if (!f) return;
    auto local = std::move(f);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    f = nullptr;
    local();
}

void Fire(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

// The comparison also turns NaN into 0.
TweenCore::TweenCore(float d) : duration(d > 0 ? d : 0) {}

void TweenCore::SetTarget(Object* target, GameObject* targetObject) {
    _target = target;
    _targetObject = targetObject;
    // The shared token outlives the object, so TargetAlive() can be asked without touching a
    // destroyed target.
    _targetLife = target ? target->lifeToken() : nullptr;
}

bool TweenCore::Targets(const Object* o) const {
    // The life check matters because a new object may be given the address of a destroyed one.
    return o && _target == o && TargetAlive();
}

bool TweenCore::TargetsObject(const GameObject* o) const {
    return o && _targetObject == o && TargetAlive();
}

double TweenCore::Length() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

float TweenCore::EasedFraction(double p, int loopIndex) const {
    // A tween of no length is at 0 before its start and at 1 from then on.
    float t = duration > 0 ? static_cast<float>(p / duration) : (p < 0 ? 0.0f : 1.0f);
    // Flipping before easing replays the same curve backwards: a quarter into loop 1, t goes from
    // 0.25 to 0.75.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    return Evaluate(ease, t, easeParam, easePeriod);
}

bool TweenCore::Begin() {
    // Set before anything else runs, so a callback that calls Complete() does not begin the tween
    // twice.
    started = true;
    if (!TargetAlive()) {
        Drop();
        return false;
    }
    // Start values are captured before OnStart, so changes made by that callback do not alter
    // them.
    Startup();
    Fire(onStart);
    return !killed;
}

// Stops at every loop boundary on the way, so going from loop 0 to 2 renders the ends of loops 0
// and 1 and fires OnStepComplete twice. Going backwards renders loop starts and fires no step
// callback.
void TweenCore::MoveTo(int loopIndex, double p) {
    while (loop < loopIndex) {
        Render(duration, loop);
        if (killed) return;
        Fire(onStepComplete);
        if (killed) return;
        ++loop;
        pos = 0;
        LoopBegins(loop, true);
        if (killed) return;
    }
    while (loop > loopIndex) {
        Render(0, loop);
        if (killed) return;
        --loop;
        pos = duration;
        LoopBegins(loop, false);
        if (killed) return;
    }
    pos = p;
    Render(p, loop);
}

void TweenCore::LoopBegins(int, bool) {}

void TweenCore::Advance(double dt) {
    if (killed) return;
    advanced = true;
    if (!TargetAlive()) {
        Drop();
        return;
    }
    if (!started) {
        delayElapsed += dt;
        if (delayElapsed + TIME_EPSILON < delay) return;
        // Time left over from the delay is played in the same frame: with a delay of 0.5 and 0.52
        // elapsed, the tween starts 0.02 seconds in.
        dt = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
        if (!Begin()) return;
    }

    double p = pos + dt;
    int l = loop;
    bool finished = false;
    if (duration <= TIME_EPSILON) {
        // Zero-length loops: a finite tween ends at once, an endless one runs a loop per frame.
        if (loops < 0) {
            ++l;
            p = 0;
        } else {
            l = loops - 1;
            p = duration;
            finished = true;
        }
    } else {
        // One long step may cross several loops: with a duration of 0.5 and three loops, 1.2
        // becomes 0.7 in loop 1, then 0.2 in loop 2. The max() stops a loop end accepted slightly
        // early from giving a negative position.
        while (p + TIME_EPSILON >= duration) {
            if (loops >= 0 && l >= loops - 1) {
                p = duration;
                finished = true;
                break;
            }
            p = std::max(0.0, p - duration);
            ++l;
        }
    }

    MoveTo(l, p);
    if (killed) return;
    Fire(onUpdate);
    if (killed || !finished) return;
    // MoveTo() fires this only for loops it leaves, so the last loop's end is reported here.
    Fire(onStepComplete);
    if (!killed) Finish();
}

void TweenCore::GotoLocal(double tau) {
    if (killed) return;
    if (!TargetAlive()) {
        Drop();
        return;
    }
    if (tau + TIME_EPSILON < delay) {
        Rewind();  // not reached (again)
        return;
    }
    if (!started && !Begin()) return;

    const double p = std::max(0.0, tau - delay);
    const int count = std::max(loops, 1);
    // Defaults to the end of the last loop, which serves tweens of no length and times past the
    // end. Otherwise 1.2 seconds at 0.5 per loop gives loop 2 and position 0.2.
    int l = count - 1;
    double lp = duration;
    if (duration > TIME_EPSILON && p + TIME_EPSILON < Length()) {
        l = std::min(static_cast<int>(std::floor((p + TIME_EPSILON) / duration)), count - 1);
        lp = std::clamp(p - l * static_cast<double>(duration), 0.0, static_cast<double>(duration));
    }
    MoveTo(l, lp);
    if (killed) return;
    Fire(onUpdate);
    if (killed) return;

    const bool atEnd = tau + TIME_EPSILON >= Span();
    if (atEnd && !passComplete) {
        passComplete = true;
        // Fires again on every pass of a looping sequence, so it is not let go.
        if (onComplete) {
            // Runs a copy, so the callable survives even if the callback replaces OnComplete.
            auto local = onComplete;
            local();
        }
    } else if (!atEnd) {
        passComplete = false;
    }
}

void TweenCore::JumpToEnd(int finalLoop) {
    loop = finalLoop;
    pos = duration;
    Render(duration, finalLoop);
}

void TweenCore::Complete() {
    if (killed || complete) return;
    if (!TargetAlive()) {
        Drop();
        return;
    }
    if (!started && !Begin()) return;
    // Loops in between are skipped without their step callbacks.
    JumpToEnd(loops < 0 ? loop : loops - 1);
    if (!killed) Finish();
}

void TweenCore::Finish() {
    complete = true;
    FireOnce(onComplete);
    if (!killed) Kill();
}

void TweenCore::Kill() {
    if (killed) return;
    // Set before OnKill runs, so a kill from within that callback returns at once.
    killed = true;
    FireOnce(onKill);
}

void TweenCore::Drop() {
    killed = true;
}

// A callback may capture a handle to its own tween, a reference cycle that would keep the core
// alive; emptying the callbacks breaks it.
void TweenCore::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    _targetLife.reset();
    _target = nullptr;
    _targetObject = nullptr;
}

void TweenCore::Rewind() {
    passComplete = false;
    if (!started || killed) return;
    loop = 0;
    pos = 0;
    // The negative position gives fraction 0 even for a tween of no length. `started` stays true,
    // so the captured start values are kept.
    Render(-1, 0);
}

void TweenCore::ResetForReplay() {
    // Unlike Rewind(), this makes the next visit go through Begin() again; nothing is rendered
    // here.
    started = false;
    loop = 0;
    pos = 0;
    delayElapsed = 0;
    passComplete = false;
}

}  // namespace engine::detail
