/*
 * Adds speed times the frame time to the angle and writes it as the z rotation. The angle restarts
 * at exactly 0, so 360.3 loses its extra 0.3.
 */
#include "game/Interaction/CellSelection.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

KH_REGISTER(CellSelection) {
    type.Field("angle", &CellSelection::angle);
    type.Field("speed", &CellSelection::speed);
}

void CellSelection::Start() {
    _transform = transform();
    eulerAngles = {0, 0, angle};
}

void CellSelection::Update() {
    angle += speed * scene().time().deltaTime();
    if (angle >= 360) angle = 0;
    if (!_transform) _transform = transform();
    _transform->SetEulerAngles({eulerAngles.x, eulerAngles.y, angle});
}
