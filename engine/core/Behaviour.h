// A component with an enabled flag and the lifecycle: Awake on creation (or first activation),
// OnEnable/OnDisable as it becomes active and enabled or stops being so, Start once before its
// first Update, Update and LateUpdate every frame, OnDestroy at the end of the frame it is
// destroyed in. Routines it starts stop when its object is deactivated or destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour : public Component {
    KH_COMPONENT(Behaviour, Component)

public:
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this behaviour; it runs to its first wait at once.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Lifecycle;

    bool _enabled = true;
    bool _awoken = false;
    bool _onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    int _updateIndex = -1;  // slot in the scene's update list
};

}  // namespace engine
