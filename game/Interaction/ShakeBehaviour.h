// Shaking the phone fills a progress value: every check (at most every `frequenzy` seconds) in
// which the direction of the device's acceleration has turned by `angle` degrees or more since
// the last counted step adds to it, at any frame rate as much per second of shaking as a 60 Hz
// frame's `speed` times the frame time per check there. At 1 the room reacts and it starts again
// from 0.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class ShakeBehaviour : public engine::Behaviour {
    KH_COMPONENT(ShakeBehaviour, engine::Behaviour)

public:
    engine::Vec3 orientation;  // the acceleration at the last counted step or reset
    float progress = 0;
    float accelerometerReadTimer = 0;
    float angleAcceleration = 0;  // kept for the templates; nothing reads them
    float angleOrientation = 0;
    float angle = 5;         // degrees: the smallest change of direction that counts
    float speed = 0.1f;      // progress per counted step, times a 60 Hz frame's time
    float frequenzy = 0.1f;  // seconds: the shortest time between two checks

    // Progress and timer back to 0, the current acceleration as the reference direction.
    void Reset();

    // What a counted step adds after `elapsed` seconds since the last check.
    static float StepProgress(float speed, float frequenzy, float elapsed);

    // The direction of an acceleration in the x-y plane, in degrees (-180..180].
    static float DirectionAngle(engine::Vec3 acceleration);

protected:
    // The kit's own steps are closed, so a room cannot forget them: it reacts in the hooks.
    void Start() final;
    void Update() final;
    // After the reset before the first frame.
    virtual void OnStart() {}
    // Every frame, before the shake step.
    virtual void OnUpdate() {}
    virtual void OnShakeComplete() = 0;

private:
    engine::Vec3 CurrentAcceleration() const;
};
