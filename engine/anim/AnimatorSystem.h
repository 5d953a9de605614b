// Steps every active animator of the scene once a frame, after Update and the routines
// (`scene.System<AnimatorSystem>()`, created by the first animator that is enabled).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Animator;

class AnimatorSystem final : public SceneSystem {
public:
    using SceneSystem::SceneSystem;
    ~AnimatorSystem() override;

    void PostUpdate() override;
    size_t animatorCount() const;

private:
    friend class Animator;
    void Add(Animator* animator);
    void Remove(Animator* animator);

    std::vector<Animator*> _animators;  // null where one left during a step
    bool _stepping = false;
};

}  // namespace engine
