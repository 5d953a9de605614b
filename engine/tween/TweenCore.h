// The state behind a Tween handle: timing, loops, easing, callbacks and the target, shared by
// every kind of tween. Subclasses capture start values and write the animated property.
// Internal to the tween module; game code uses Tween, Sequence and the creation functions.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class GameObject;
class Tweens;

namespace detail {

class SequenceCore;

// Times within this many seconds count as reached, so that 30 frames of 1/60 s end a 0.5 s
// tween on the 30th frame whatever the rounding of the step.
inline constexpr double TIME_EPSILON = 1e-5;

class TweenCore {
public:
    explicit TweenCore(float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- set-up (the Tween handle writes these) ---
    float duration;
    Ease ease = DEFAULT_EASE;
    float easeParam = DEFAULT_OVERSHOOT;
    float easePeriod = 0;
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    float speed = 1;
    bool ignoreTimeScale = false;
    bool paused = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- ownership ---
    Tweens* owner = nullptr;         // null once the scene is gone
    SequenceCore* parent = nullptr;  // set while the tween plays inside a sequence
    long createdFrame = 0;           // first advanced in the frame after this one

    // --- playhead ---
    bool advanced = false;  // the system has stepped it at least once
    bool started = false;   // the delay is over and start values are captured
    bool complete = false;
    bool killed = false;
    int loop = 0;    // current loop
    double pos = 0;  // seconds into the current loop
    double delayElapsed = 0;
    bool passComplete = false;  // inside a sequence: reached its end in this pass

    // The object the tween animates (kill by target, and dropped silently once it is destroyed).
    void SetTarget(Object* target, GameObject* targetObject);
    Object* target() const { return _target; }
    bool TargetAlive() const { return !_targetLife || _targetLife->alive; }
    bool Targets(const Object* o) const;
    bool TargetsObject(const GameObject* o) const;

    // Total length after the delay (infinite for endless loops), and with it.
    double Length() const;
    double Span() const { return delay + Length(); }
    double Elapsed() const { return started ? loop * static_cast<double>(duration) + pos : 0; }
    bool IsActive() const { return !killed; }

    // One frame at top level: `dt` seconds of this tween's own clock.
    void Advance(double dt);
    // Inside a sequence: moves to `tau` seconds of its own timeline (delay included).
    void GotoLocal(double tau);
    // Jumps to the end (of the current loop if endless), runs OnComplete, then the tween is over.
    void Complete();
    // Ends the tween now; OnKill runs.
    virtual void Kill();
    // Ends the tween without a single callback (its target or its scene is gone).
    virtual void Drop();
    // Lets go of callbacks and property accessors once nothing will call them again.
    virtual void Release();

protected:
    // Captures start values; runs once when the delay is over.
    virtual void Startup() = 0;
    // Writes the property for `pos` seconds into loop `loopIndex`.
    virtual void Render(double pos, int loopIndex) = 0;
    // Called as the playhead enters loop `loopIndex` from its start (forward) or end.
    virtual void LoopBegins(int loopIndex, bool forward);
    // Puts the playhead at the very end of loop `finalLoop`.
    virtual void JumpToEnd(int finalLoop);
    // Forgets the playhead so the next visit captures start values again.
    virtual void ResetForReplay();
    // Puts the start values back, as if the playhead had not reached the tween in this pass.
    virtual void Rewind();

    // Eased progress 0..1 (or beyond, for back and elastic) at `pos` of loop `loopIndex`;
    // a negative `pos` is before the start, even for a tween of no length.
    float EasedFraction(double pos, int loopIndex) const;
    // Walks the playhead to (loopIndex, pos), passing loop ends on the way.
    void MoveTo(int loopIndex, double pos);

    friend class SequenceCore;

private:
    bool Begin();
    void Finish();

    Object* _target = nullptr;
    GameObject* _targetObject = nullptr;
    std::shared_ptr<LifeToken> _targetLife;
};

}  // namespace detail
}  // namespace engine
