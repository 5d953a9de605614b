// Room 080: the pull chain beside the door. Held, its handle shows pulled; a pull (pressed and
// let go on it) hands the entered colours to the lock.
#pragma once

#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace engine {
class GameObject;
}
class Level080Controller;

class Level080Chain : public Extra::Behaviours::CacheBehaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
    KH_COMPONENT(Level080Chain, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 80;

    engine::Ref<Level080Controller> controller;
    engine::Ref<engine::GameObject> activeObject;  // the pulled handle, shown while held

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};
