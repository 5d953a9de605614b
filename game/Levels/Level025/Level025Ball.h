// Room 025: a ball on its rail. It follows the finger along the rail between its two stops and,
// released, drops into the nearest of the rail's three places (the left stop, the middle, the
// right stop). It is in place when it rests at the rail's mark, its target.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level025Controller;

class Level025Ball : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
    KH_COMPONENT(Level025Ball, engine::Behaviour)

public:
    static constexpr float IN_PLACE_DISTANCE = 0.1f;  // local x units from the target

    engine::Vec3 tapPosition;      // the press's world point
    engine::Vec3 defaultPosition;  // the ball's local position at the press
    engine::Vec3 tmpPosition;      // the local position a drag step moves it to
    float leftBounce = -1;         // local x of the left stop, below 0
    float rightBounce = 1;         // local x of the right stop, above 0
    float targetPosition = 0;      // local x of the rail's mark: where this ball belongs
    engine::Ref<Level025Controller> controller;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Whether the ball rests within IN_PLACE_DISTANCE of its target.
    bool Valid() const;

    // The place a ball released at local x drops into: the left stop up to half of it, the
    // right stop beyond half of it, the middle in between.
    static float SnapPlace(float x, float left, float right);
    // A drag's local x, held between the stops.
    static float Limit(float x, float left, float right);

private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& eventData) const;
};
