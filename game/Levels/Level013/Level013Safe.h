// Room 013: the small safe behind the mirror. Tapped once the mirror is out of its way, it swings
// open and shows what it keeps.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class Level013Safe : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level013Safe, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> safeOpened;  // the open safe, with the key inside

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
