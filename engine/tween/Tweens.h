// The scene's tween runner (scene.System<Tweens>()): advances every tween and sequence once a
// frame in the PostUpdate step, on the game clock, so a fixed-step run repeats exactly. Tweens
// may be created, killed or completed from inside any tween callback.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class GameObject;
class Object;

namespace detail {
class TweenCore;
}

class Tweens final : public SceneSystem {
public:
    explicit Tweens(Scene& scene);
    ~Tweens() override;

    void PostUpdate() override;

    // Kills every tween whose target is `target`; for a game object, also those on its
    // components (its transform, its sprite...). With `complete`, each jumps to its end and
    // runs OnComplete first. Tweens inside a sequence belong to it and are left alone.
    // Returns how many were killed.
    int KillAll(Object* target, bool complete = false);
    // Kills every tween and sequence of the scene.
    int KillEverything(bool complete = false);
    // Running tweens and sequences (those inside a sequence are not counted apart).
    int ActiveCount() const;
    // Of those, the ones that will end by themselves: not endless and not paused (a shell waits
    // for these to call the opening of a scene settled).
    int FiniteActiveCount() const;
    // Whether a tween is running on `target` (or, for a game object, on one of its components).
    bool IsTweening(const Object* target) const;

    // Multiplies the speed of every tween of the scene, on top of the game's time scale.
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    // Takes a new tween in; it is first advanced in the next frame.
    Tween Add(std::shared_ptr<detail::TweenCore> core);

private:
    bool Matches(const detail::TweenCore& c, const Object* target,
                 const GameObject* asObject) const;

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    float _timeScale = 1;
    bool _dirty = false;
};

// KillAll on the target's scene (nothing when the scene never ran a tween).
int KillTweens(Component* target, bool complete = false);
int KillTweens(GameObject* target, bool complete = false);

}  // namespace engine
