/*
 * Drags the table sideways with the finger. A press records the touch's world point and the
 * table's local position, and each drag step works out x afresh from that pair, so OnPointerDown
 * has to come before OnDrag. Reaching the left end turns off both the collider and the component.
 */
#include "game/Levels/Level056/Level056Table.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/Core/Room.h"

KH_REGISTER(Level056Table) {
    type.Field("xLimits", &Level056Table::xLimits);
    type.Field("_initialPosition", &Level056Table::_initialPosition);
    type.Field("_tapPosition", &Level056Table::_tapPosition);
}

void Level056Table::Start() {
    _transform = transform();
    _camera = engine::Camera::main(scene());
}

float Level056Table::DraggedX(float startX, float dx) const {
    // The clamp needs xLimits.x to be no greater than xLimits.y.
    return std::clamp(startX + dx, xLimits.x, xLimits.y);
}

bool Level056Table::AtLeftEnd(float x) const {
    return std::abs(x - xLimits.x) <= LOCK_DISTANCE;
}

engine::Vec3 Level056Table::TouchPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = _camera.get();
    if (!camera) return {};
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

void Level056Table::OnPointerDown(engine::PointerEventData& eventData) {
    _tapPosition = TouchPoint(eventData);
    _initialPosition = transform()->localPosition();
}

void Level056Table::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("DragTable");
}

void Level056Table::OnDrag(engine::PointerEventData& eventData) {
    engine::Transform* t = _transform.get();
    if (!t || !_camera) return;
    // Measured from the press, not from the last step, so movement past a limit does not build up
    // as an offset when the finger comes back.
    const float x = DraggedX(_initialPosition.x, TouchPoint(eventData).x - _tapPosition.x);
    if (AtLeftEnd(x)) {
        if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
        SetEnabled(false);
        Room::AdvanceHelp();
    }
    // Also runs on the step that locks, so the table rests at that step's x, up to LOCK_DISTANCE
    // from the limit.
    t->SetLocalPosition({x, _initialPosition.y, _initialPosition.z});
}
