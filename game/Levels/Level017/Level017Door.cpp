/*
 * Turns a press and drag into a swipe that sends this leaf off, then swaps the pair or opens the
 * room. OnPointerDown records where the drag began, OnDrag measures from there and starts the
 * move, and OnMoveComplete acts on the result OnDrag left in `complete`. The leaves reach each
 * other through `linkedDoor`, and both colliders stay off until the move has been settled.
 */
#include "game/Levels/Level017/Level017Door.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/LevelController.h"
#include "game/Core/Room.h"
#include "game/Levels/Level017/Level017Controller.h"

KH_REGISTER(Level017Door) {
    type.Field("tapPosition", &Level017Door::tapPosition);
    type.Field("dragPosition", &Level017Door::dragPosition);
    type.Field("normalPosition", &Level017Door::normalPosition);
    type.Field("backPosition", &Level017Door::backPosition);
    type.Field("angle", &Level017Door::angle);
    type.Field("linkedDoor", &Level017Door::linkedDoor);
    type.Field("levelController", &Level017Door::levelController);
    type.Field("complete", &Level017Door::complete);
    type.Field("controller", &Level017Door::controller);
}

engine::Vec3 Level017Door::FingerPosition(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    // While there is no camera, press and drag both read as zero, so no swipe starts.
    if (!camera) return {};
    const engine::Vec3 world =
        camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    return world - transform()->localPosition();
}

void Level017Door::OnPointerDown(engine::PointerEventData& eventData) {
    tapPosition = FingerPosition(eventData);
}

// Gives a displacement, not a place: OnDrag adds it to normalPosition, so from the default front
// place LEFT ends at x = -0.023 - 3 = -3.023, with y and z unchanged.
engine::Vec3 Level017Door::OffsetFor(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::LEFT:
            return {-3, 0, 0};
        case SwipeDirection::RIGHT:
            return {3, 0, 0};
        case SwipeDirection::UP:
            return {0, 5, 0};
        case SwipeDirection::DOWN:
            return {0, -5, 0};
    }
    return {};
}

void Level017Door::OnDrag(engine::PointerEventData& eventData) {
    // A stopped leaf (on its way out) and a locked one (the other is moving) take no swipe.
    if (!enabled()) return;
    auto* collider = GetComponent<engine::BoxCollider2D>();
    if (!collider || !collider->enabled()) return;
    dragPosition = FingerPosition(eventData);
    // Both points are relative to the leaf, so while it rests its position cancels out and the
    // finger's travel since the press is left.
    const engine::Vec3 movement = dragPosition - tapPosition;
    if (std::hypot(movement.x, movement.y) <= SWIPE_DISTANCE) return;

    Lock();
    if (Level017Door* other = linkedDoor.get()) other->Lock();
    constexpr float DEGREES = 180.0f / 3.14159265358979f;
    // atan2 gives -180 to 180, so the sum runs from 0 to 360: straight right is 180, up 270, left
    // 360 and down 90.
    angle = std::atan2(movement.y, movement.x) * DEGREES + 180;
    const SwipeDirection direction = Extra::Behaviours::MathHelper::AngleToDirection(angle);
    engine::Ref<Level017Door> self(this);
    engine::tween::LocalMove(transform(), normalPosition + OffsetFor(direction), MOVE_TIME)
        .OnComplete([self] {
            if (self) self->OnMoveComplete();
        });
    Room::AdvanceHelp(HELP_DELAY);
    SetEnabled(false);
    Level017Controller* order = Room::Required(*this, levelController, "levelController");
    // Stored for OnMoveComplete to read when the move ends. Without a controller it is false and
    // the leaves just swap.
    complete = order && order->EnterDirection(direction);
    Room::PlaySound("WindShort");
}

void Level017Door::OnMoveComplete() {
    Level017Door* other = Room::Required(*this, linkedDoor, "linkedDoor");
    if (!complete) {
        SetEnabled(true);
        // The leaf sent off comes back behind and the other steps to the front before either takes
        // a swipe again.
        transform()->SetLocalPosition(backPosition);
        if (other) other->transform()->SetLocalPosition(other->normalPosition);
        Unlock();
        if (other) other->Unlock();
        return;
    }
    if (!other) {
        Room::Open();
        return;
    }
    // The order is done: the leaf behind fades with what it carries, and the doorway is open.
    for (engine::Transform* child : other->transform()->children())
        if (auto* picture = child->GetComponent<engine::SpriteRenderer>())
            engine::tween::Fade(picture, 0, FADE_TIME);
    // The end of this fade opens the room; the children's fades run alongside for the same time.
    if (auto* picture = other->GetComponent<engine::SpriteRenderer>()) {
        engine::tween::Fade(picture, 0, FADE_TIME).OnComplete([] { Room::Open(); });
    } else {
        Room::Open();
    }
}

void Level017Door::Lock() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
}

void Level017Door::Unlock() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(true);
}
