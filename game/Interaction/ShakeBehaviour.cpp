#include "game/Interaction/ShakeBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Core/TunedRate.h"

KH_REGISTER(ShakeBehaviour) {
    type.Field("progress", &ShakeBehaviour::progress);
    type.Field("angleAcceleration", &ShakeBehaviour::angleAcceleration);
    type.Field("angleOrientation", &ShakeBehaviour::angleOrientation);
    type.Field("angle", &ShakeBehaviour::angle);
    type.Field("speed", &ShakeBehaviour::speed);
    type.Field("frequenzy", &ShakeBehaviour::frequenzy);
    type.Method("Reset", &ShakeBehaviour::Reset);
}

engine::Vec3 ShakeBehaviour::CurrentAcceleration() const {
    return scene().System<engine::Input>().acceleration();
}

float ShakeBehaviour::DirectionAngle(engine::Vec3 acceleration) {
    return std::atan2(acceleration.y, acceleration.x) * engine::RAD2DEG;
}

void ShakeBehaviour::Reset() {
    progress = 0;
    accelerometerReadTimer = 0;
    orientation = CurrentAcceleration();
}

void ShakeBehaviour::Start() {
    Reset();
    OnStart();
}

float ShakeBehaviour::StepProgress(float speed, float frequenzy, float elapsed) {
    // A 60 Hz game checks every whole number of frames that reaches `frequenzy` and adds one
    // frame's worth per counted step; that pace is the one the rooms were tuned on. Any other
    // rate adds the same per second: the elapsed time over that interval, in 60 Hz steps.
    const float frames = std::max(1.0f, std::ceil(TunedRate::Frames(frequenzy) - 1e-3f));
    return speed * elapsed / frames;
}

void ShakeBehaviour::Update() {
    OnUpdate();
    accelerometerReadTimer += scene().time().deltaTime();
    if (accelerometerReadTimer < frequenzy) return;

    const engine::Vec3 current = CurrentAcceleration();
    // No wrap-around: a swing across the negative x axis counts in full.
    const float diff = std::fabs(DirectionAngle(orientation) - DirectionAngle(current));
    if (diff >= angle) {
        progress += StepProgress(speed, frequenzy, accelerometerReadTimer);
        orientation = current;
        if (progress >= 1) {
            OnShakeComplete();
            Reset();
        }
    }
    // Below the angle the reference stays, so slow turning adds up until it counts.
    accelerometerReadTimer = 0;
}
