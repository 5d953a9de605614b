// A per-scene service with hooks into the frame (input, physics, tweens, rendering, audio...).
// Systems are created on first use and live as long as the scene, after its objects are gone.
#pragma once

namespace engine {

class Scene;

class SceneSystem {
public:
    explicit SceneSystem(Scene& scene) : _scene(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    Scene& scene() const { return _scene; }

    // Frame order: EarlyUpdate (device input, pointer events) -> PhysicsUpdate -> Start/Update
    // -> routines -> PostUpdate (tweens, animation) -> LateUpdate -> Render -> end-of-frame
    // routines -> deferred destroys -> FrameEnd.
    virtual void EarlyUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void PostUpdate() {}
    virtual void Render() {}
    virtual void FrameEnd() {}

private:
    Scene& _scene;
};

}  // namespace engine
