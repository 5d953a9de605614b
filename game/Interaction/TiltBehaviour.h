// Holding the phone tilted to the left or to the right calls a hook every frame: the device's
// x acceleration within `infelicity` of -1 (left) or of 1 (right), in units of gravity.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class TiltBehaviour : public engine::Behaviour {
    KH_COMPONENT(TiltBehaviour, engine::Behaviour)

public:
    engine::Vec3 inputData;   // the acceleration of this frame
    float infelicity = 0.2f;  // tolerance

protected:
    virtual void OnTiltLeft() {}
    virtual void OnTiltRight() {}
    virtual void OnTiltUpdown() {}  // never called by this base
    // Once before the first frame; empty here.
    virtual void OnStart() {}
    // Every frame, before the tilt test: a room extends the step here.
    virtual void OnUpdate() {}

    // Closed like the other kit behaviours, so a room cannot forget the tilt test.
    void Start() final { OnStart(); }
    void Update() final;
};
