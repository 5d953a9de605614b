// Room 058: one bare joint of the newly laid wire. Tapped with the tape selected (the roll is
// not used up), it is wrapped: the tape fades in over the joint and the joint counts as safe.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class SpriteRenderer;
}
class Entity;

class Level058Iso : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level058Iso, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    engine::Ref<engine::SpriteRenderer> renderer;  // the tape round the joint, transparent at first
    engine::Ref<Entity> targetEntity;              // the roll of tape
    bool activated = false;                        // wrapped

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Wraps the joint whatever is selected.
    void UseEntity();
};
