// Room 013: the bell rope beside the door. Pulled down, it raises the mirror on the other wall
// by the same distance over a pulley beam, uncovering what hangs behind the mirror.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class Level013Rope : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler {
    KH_COMPONENT(Level013Rope, engine::Behaviour)

public:
    static constexpr float LOWEST = 2.3f;        // the rope's local y, pulled all the way down
    static constexpr float HIGHEST = 3.872051f;  // ... and hanging at rest
    static constexpr float HELP_DONE = 2.4f;     // low enough for the walkthrough to move on

    engine::Vec3 tapPosition;                // the press, in world coordinates
    engine::Vec3 initialPosition;            // the rope's local position at the press
    engine::Vec3 initialMirrorPosition;      // the mirror's local position at the press
    engine::Ref<engine::GameObject> mirror;  // moves opposite to the rope

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

private:
    engine::Vec3 WorldPoint(engine::Vec2 screenPoint) const;
};
