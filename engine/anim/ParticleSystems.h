// The particle systems switched on in a scene, kept as they are enabled and disabled, so the
// renderer finds them without walking every object each frame.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class ParticleSystem;

class ParticleSystems final : public SceneSystem {
public:
    explicit ParticleSystems(Scene& scene) : SceneSystem(scene) {}

    void Add(ParticleSystem* system) {
        if (std::find(_enabled.begin(), _enabled.end(), system) == _enabled.end())
            _enabled.push_back(system);
    }
    void Remove(ParticleSystem* system) { std::erase(_enabled, system); }
    // In the order they were switched on.
    const std::vector<ParticleSystem*>& enabled() const { return _enabled; }

private:
    std::vector<ParticleSystem*> _enabled;
};

}  // namespace engine
