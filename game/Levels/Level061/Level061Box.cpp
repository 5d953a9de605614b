/*
 * Carries one ball from press to release and marks the sockets it is dropped on. The press sets
 * _busy, and drags and the release do nothing without it, so a carry runs strictly from press
 * through drags to release. Positions pass from the screen through WorldPoint to Carry, which adds
 * the lift. The release tests the ball's own position against the sockets.
 */
#include "game/Levels/Level061/Level061Box.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "game/Core/Room.h"
#include "game/Levels/Level061/Level061Place.h"

KH_REGISTER(Level061Box) {
    type.Field("_initialPosition", &Level061Box::_initialPosition);
    type.Field("_tapPosition", &Level061Box::_tapPosition);
    type.Field("_transform", &Level061Box::_transform);
    type.Field("_camera", &Level061Box::_camera);
    type.Field("ball", &Level061Box::ball);
    type.Field("places", &Level061Box::places);
    type.Field("_busy", &Level061Box::_busy);
}

void Level061Box::Start() {
    // The handlers move the ball only through _transform, so whatever was loaded into that field
    // gives way to ball here.
    _transform = ball;
    _camera = engine::Ref<engine::Camera>(engine::Camera::main(scene()));
    if (engine::Transform* held = Room::Required(*this, _transform, "ball"))
        held->SetPosition(_initialPosition);
}

engine::Vec3 Level061Box::WorldPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = _camera.get();
    // Covers a missing cached camera; with no main camera either, the finger counts as being at
    // the world origin.
    if (!camera) camera = engine::Camera::main(scene());
    if (!camera) return {};
    engine::Vec3 point =
        camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    point.z = 0;
    return point;
}

void Level061Box::Carry(engine::Vec3 finger) {
    if (engine::Transform* held = _transform.get())
        held->SetPosition({finger.x, finger.y + LIFT, DEPTH});
}

void Level061Box::OnPointerDown(engine::PointerEventData& eventData) {
    if (_busy) return;
    _tapPosition = WorldPoint(eventData);
    Room::PlaySound("Button");
    Carry(_tapPosition);
    _busy = true;
}

void Level061Box::OnDrag(engine::PointerEventData& eventData) {
    if (_busy) Carry(WorldPoint(eventData));
}

void Level061Box::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!_busy) return;
    engine::Transform* held = _transform.get();
    // Read before the ball is sent back, or the sockets would be tested against its waiting place.
    // The lift is included: a finger at y = 2 drops the ball at y = 3.
    const engine::Vec3 dropped = held ? held->position() : _initialPosition;
    if (held) held->SetPosition(_initialPosition);
    // A ball on the line between two sockets marks both.
    for (const engine::Ref<Level061Place>& ref : places) {
        Level061Place* place = ref.get();
        if (!place || !place->Overlaps(dropped)) continue;
        place->Activate();
        Room::PlaySound("Button");
        Room::AdvanceHelp();
    }
    _busy = false;
}
