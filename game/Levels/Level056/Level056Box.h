// Room 056: the sliding lid of the box on the shelf. A tap pulls it up and the remote inside can
// be taken.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class BoxCollider2D;
}

class Level056Box : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level056Box, engine::Behaviour)

public:
    static constexpr float OPEN_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    engine::Vec3 targetPosition;                        // local: the lid pulled up
    engine::Ref<engine::BoxCollider2D> remoteCollider;  // the remote's, off while the lid is shut

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
