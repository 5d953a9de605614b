/*
 * Moves the cord along its local y with the pointer and settles it on release. Pointer down
 * records the finger's and the cord's positions, and each drag is measured from those two, not
 * from the drag before. Pointer up goes by the cord's height alone: it either springs back to TOP,
 * or the collider is disabled and the cord and the mirror move to their final places.
 */
#include "game/Levels/Level092/Level092Rope.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level092Rope) {
    type.Field("tapPosition", &Level092Rope::tapPosition);
    type.Field("initialPosition", &Level092Rope::initialPosition);
    type.Field("initialMirrorPosition", &Level092Rope::initialMirrorPosition);
    type.Field("mirror", &Level092Rope::mirror);
    type.Field("ropeCollider", &Level092Rope::ropeCollider);
}

float Level092Rope::PulledY(float start, float dragged) {
    // From 3.727 a drag of -0.5 gives 3.227, while -2 would give 1.727 and is held at 2.5.
    return std::clamp(start + dragged, BOTTOM, TOP);
}

engine::Vec3 Level092Rope::WorldPoint(const engine::PointerEventData& eventData) {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return {};
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

void Level092Rope::OnPointerDown(engine::PointerEventData& eventData) {
    tapPosition = WorldPoint(eventData);
    initialPosition = transform()->localPosition();
    if (const engine::Transform* glass = mirror.get())
        initialMirrorPosition = glass->localPosition();
    // A cord touched while it springs back has to stop, or the tween would go on moving it against
    // the finger.
    engine::KillTweens(transform());
}

void Level092Rope::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("Pull");
}

void Level092Rope::OnDrag(engine::PointerEventData& eventData) {
    engine::Vec3 at = transform()->localPosition();
    at.y = PulledY(initialPosition.y, WorldPoint(eventData).y - tapPosition.y);
    transform()->SetLocalPosition(at);
}

void Level092Rope::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    engine::Transform* cord = transform();
    // The travel ends at 2.5, so only its last 0.1 catches; a cord at exactly 2.6 springs back.
    if (cord->localPosition().y >= CATCH) {
        engine::tween::LocalMoveY(cord, TOP, SPRING_TIME).SetEase(engine::Ease::OutBack);
        return;
    }
    if (engine::Collider2D* collider = ropeCollider.get()) collider->SetEnabled(false);
    if (engine::Transform* glass = Room::Required(*this, mirror, "mirror"))
        engine::tween::LocalMoveY(glass, MIRROR_DOWN, MIRROR_TIME).SetEase(engine::Ease::OutBack);
    // CAUGHT lies below BOTTOM: the tween takes the cord lower than a finger can pull it.
    engine::tween::LocalMoveY(cord, CAUGHT, SPRING_TIME).SetEase(engine::Ease::OutBack);
    Room::AdvanceHelp(MIRROR_TIME);
}
