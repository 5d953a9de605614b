/*
 * Turns finger events into handle positions: a drag puts the handle under the finger, and a
 * release brings it back onto the ball. A lock makes drags do nothing until the next press or
 * release clears it.
 */
#include "game/Levels/Level098/Level098Pointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"

KH_REGISTER(Level098Pointer) {
    type.Field("_point", &Level098Pointer::_point);
    type.Field("_tapPosition", &Level098Pointer::_tapPosition);
    type.Field("_previousPosition", &Level098Pointer::_previousPosition);
    type.Field("_locked", &Level098Pointer::_locked);
}

engine::Vec3 Level098Pointer::Position() const {
    return transform()->position();
}

engine::Vec3 Level098Pointer::FingerInWorld(const engine::PointerEventData& eventData) {
    const engine::Camera* camera = engine::Camera::main(scene());
    // With no camera the handle's own position stands in for the finger, so a drag leaves it where
    // it is.
    if (!camera) return transform()->position();
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

void Level098Pointer::OnPointerDown(engine::PointerEventData& eventData) {
    _locked = false;
    _previousPosition = transform()->position();
    _tapPosition = FingerInWorld(eventData);
}

void Level098Pointer::OnDrag(engine::PointerEventData& eventData) {
    if (_locked) return;
    const engine::Vec3 finger = FingerInWorld(eventData);
    const engine::Vec3 at = transform()->position();
    transform()->SetPosition({finger.x, finger.y, at.z});
}

void Level098Pointer::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    _locked = false;
    if (const engine::GameObject* ball = _point.get()) {
        const engine::Vec3 on = ball->transform()->localPosition();
        // Local x and y can be copied straight over only while handle and ball share a parent.
        transform()->SetLocalPosition({on.x, on.y, HANDLE_DEPTH});
    }
}
