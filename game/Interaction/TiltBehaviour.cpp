/*
 * Samples the acceleration once a frame, between the OnUpdate hook and the two side tests.
 */
#include "game/Interaction/TiltBehaviour.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

KH_REGISTER(TiltBehaviour) {
    type.Field("infelicity", &TiltBehaviour::infelicity);
}

void TiltBehaviour::Update() {
    OnUpdate();
    inputData = scene().System<engine::Input>().acceleration();
    // At the default 0.2, x from about -1.2 to -0.8 counts as left.
    if (std::fabs(inputData.x - -1.0f) <= infelicity) OnTiltLeft();
    if (std::fabs(inputData.x - 1.0f) <= infelicity) OnTiltRight();
}
