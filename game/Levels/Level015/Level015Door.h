// Room 015: the door behind the piano. It opens to a tap once the piano hangs clear of it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class Level015Door : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level015Door, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> piano;  // the valve's piano
    engine::Ref<engine::Collider2D> valveCollider;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
