// Room 037: the little hatch in the wall, a sash that slides up and down but has nothing to hold
// it by. Tapped with the handle selected, the handle is screwed on; from then on the hatch
// follows the finger up (never below where it rests, no limit above) and uncovers the niche
// behind it. In help mode a slide, once let go, carries the hatch the rest of the way up.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}
class Entity;

class Level037MiniDoor : public engine::Behaviour,
                         public engine::IPointerClickHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler {
    KH_COMPONENT(Level037MiniDoor, engine::Behaviour)

public:
    static constexpr float HELP_LIFT = 2;  // local units above the lowest place
    static constexpr float HELP_LIFT_TIME = 0.5f;

    engine::Ref<Entity> handle;                    // the item that fits the hatch
    engine::Ref<engine::GameObject> handleOnDoor;  // the handle screwed on; hidden at start
    engine::Vec3 tapPosition;                      // the press, in world coordinates
    engine::Vec3 defaultPosition;                  // the hatch's local position at the press
    engine::Vec3 tmpPosition;                      // the hatch's place while it is dragged
    float bottomBounce = 0;                        // the lowest local y: where the hatch rests

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    bool HandleOnDoor() const;

private:
    engine::Vec3 WorldPoint(engine::Vec2 screenPoint) const;

    bool _targetMoved = false;  // slid since the walkthrough last carried it up
};
