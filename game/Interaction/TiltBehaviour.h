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
    // Subclasses that extend the step call this one.
    void Update() override;
};
