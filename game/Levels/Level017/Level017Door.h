// Room 017: one of the two door leaves that stand in the doorway, one in front of the other. A
// swipe on the front leaf (a drag of more than 0.8 world units) sends it off that way and enters
// the direction; unless that finished the order, the leaves swap and the other one stands in
// front. The swipe that finishes the order fades the leaf behind and the room opens.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "game/Extra/Behaviours/MathHelper.h"

class LevelController;
class Level017Controller;

class Level017Door : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler {
    KH_COMPONENT(Level017Door, engine::Behaviour)

public:
    using SwipeDirection = Extra::Behaviours::MathHelper::SwipeDirection;

    static constexpr float SWIPE_DISTANCE = 0.8f;  // world units a drag must exceed
    static constexpr float MOVE_TIME = 0.5f;
    static constexpr float FADE_TIME = 1;
    static constexpr float HELP_DELAY = 1;

    engine::Vec3 tapPosition;                            // the press, relative to the leaf
    engine::Vec3 dragPosition;                           // the finger now, relative to the leaf
    engine::Vec3 normalPosition{-0.023f, 0.284f, 0.5f};  // the front place
    engine::Vec3 backPosition{-0.023f, 0.284f, 1};       // the place behind
    float angle = 0;  // direction of the last swipe, degrees (atan2 + 180)
    engine::Ref<Level017Door> linkedDoor;
    engine::Ref<Level017Controller> levelController;
    bool complete = false;
    engine::Ref<LevelController> controller;  // kept for the templates; nothing reads it

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    // The leaf's box collider off (while a leaf is moving) or on again.
    void Lock();
    void Unlock();

    // Where a leaf sent off in `direction` from the front place ends up.
    static engine::Vec3 OffsetFor(SwipeDirection direction);

private:
    // The finger's world point relative to the leaf's local position.
    engine::Vec3 FingerPosition(const engine::PointerEventData& eventData) const;
    void OnMoveComplete();
};
