// A handle to a running tween or sequence. Copyable and safe to keep after the tween has ended:
// every call on a finished, killed or empty handle does nothing. Setters chain:
//
//   tween::LocalMoveX(panel, 0, 1).SetEase(Ease::OutBack).OnComplete([this] { Unlock(); });
//
// Timing: a tween is first advanced in the frame after the one it was created in, on the game
// clock (scaled delta time times the scene's tween time scale times its own speed), in the
// tween step of the frame (after routines, before LateUpdate). Start values are read when the
// delay is over. OnComplete runs in the frame the tween reaches its end; then the tween is over.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // The easing curve (Ease::OutQuad unless set; sequences default to Linear). The parameter
    // is the overshoot of back curves or the amplitude of elastic ones; period shapes elastic
    // curves (0: the curve's usual period).
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // Seconds to wait before the first loop; start values are read when it is over.
    Tween& SetDelay(float seconds);
    // Number of loops (-1: endless) and how they repeat.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value instead of replacing it.
    Tween& SetRelative(bool relative = true);
    // Playback speed: 2 plays twice as fast.
    Tween& SetSpeed(float speed);
    // True: runs on unscaled time, unaffected by the game's time scale (paused menus).
    Tween& SetUpdate(bool ignoreTimeScale);
    // The object the tween belongs to, for KillTweens and liveness: once it is destroyed the
    // tween is dropped without another callback. Creation functions set it already.
    Tween& SetTarget(Component* target);
    Tween& SetTarget(GameObject* target);

    Tween& OnStart(std::function<void()> callback);         // when the delay is over
    Tween& OnUpdate(std::function<void()> callback);        // every frame it moves
    Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
    Tween& OnComplete(std::function<void()> callback);      // once, at the very end
    Tween& OnKill(std::function<void()> callback);          // once, when it ends for any reason

    // Ends the tween now; with `complete`, first jumps to the end as Complete() does.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween to the end of its current loop), runs OnComplete once,
    // and ends the tween.
    void Complete();
    void Pause();
    void Play();

    // Not yet ended (finished tweens, killed ones and empty handles are not active).
    bool IsActive() const;
    // Active and not paused (the delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played after the delay, completed loops included.
    float Elapsed() const;
    // Length without the delay: of one loop, or of all of them (infinite when endless).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    bool operator==(const Tween& other) const { return _core == other._core; }
    const std::shared_ptr<detail::TweenCore>& core() const { return _core; }

protected:
    // The core if it can still be changed, or null.
    detail::TweenCore* Live() const;
    // As Live(), but refuses (once, with a warning) a tween that plays inside a sequence.
    detail::TweenCore* TopLevel(const char* operation) const;

    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace engine
