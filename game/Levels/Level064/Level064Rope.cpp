/*
 * Moves the rope and the mirror together from positions recorded at the press. Each drag event
 * works out the finger's total vertical travel since then, clamps the rope, and derives the mirror
 * from the clamped height, so both stop together. Letting go only decides whether the help
 * advances.
 */
#include "game/Levels/Level064/Level064Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "game/Core/Room.h"

KH_REGISTER(Level064Rope) {
    type.Field("tapPosition", &Level064Rope::tapPosition);
    type.Field("initialPosition", &Level064Rope::initialPosition);
    type.Field("initialMirrorPosition", &Level064Rope::initialMirrorPosition);
    type.Field("mirror", &Level064Rope::mirror);
    type.Field("helpMirrorMove", &Level064Rope::helpMirrorMove);
}

void Level064Rope::Start() {
    _camera = engine::Camera::main(scene());
    if (engine::Transform* m = Room::Required(*this, mirror, "mirror"))
        _mirrorStartHeight = m->localPosition().y;
}

float Level064Rope::RopeHeight(float startHeight, float dy) {
    // From 2.0, a move of -1.5 would give 0.5, so the rope stops at 1.14.
    return std::clamp(startHeight + dy, MIN_HEIGHT, MAX_HEIGHT);
}

float Level064Rope::MirrorHeight(float mirrorStart, float ropeStart, float ropeHeight) {
    // With the rope going from 2.0 to 1.14, a mirror that started at 3.0 drops by 1.118 to 1.882.
    return mirrorStart + MIRROR_RATIO * (ropeHeight - ropeStart);
}

engine::Vec3 Level064Rope::TouchPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = _camera.get();
    if (!camera) return {};
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

void Level064Rope::OnPointerDown(engine::PointerEventData& eventData) {
    tapPosition = TouchPoint(eventData);
    initialPosition = transform()->localPosition();
    if (engine::Transform* m = mirror.get()) initialMirrorPosition = m->localPosition();
}

void Level064Rope::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("Pull");
}

void Level064Rope::OnDrag(engine::PointerEventData& eventData) {
    // Without a camera TouchPoint gives the origin, which would be taken for a real finger
    // position.
    if (!_camera) return;
    const float height = RopeHeight(initialPosition.y, TouchPoint(eventData).y - tapPosition.y);
    transform()->SetLocalPosition({initialPosition.x, height, initialPosition.z});
    if (engine::Transform* m = mirror.get()) {
        const float mirrorHeight = MirrorHeight(initialMirrorPosition.y, initialPosition.y, height);
        m->SetLocalPosition({initialMirrorPosition.x, mirrorHeight, initialMirrorPosition.z});
    }
}

void Level064Rope::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    const engine::Transform* m = mirror.get();
    // Measured from the room's start, not from the press, so several short pulls add up; either
    // direction counts.
    if (m && std::abs(m->localPosition().y - _mirrorStartHeight) >= helpMirrorMove)
        Room::AdvanceHelp();
}
