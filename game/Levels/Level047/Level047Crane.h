// Room 047: the water tap over the sink. The empty mould set under it, a tap runs the water for
// a few seconds and fills it; then the full mould can be taken.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Entity;

class Level047Crane : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level047Crane, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float RUN_TIME = 2;  // the water runs this long at full flow
    static constexpr float PLACED_HELP_DELAY = 0.6f;
    static constexpr float FILL_HELP_DELAY = 2.6f;

    bool placed = false;                          // the empty mould stands under the tap
    bool filled = false;                          // ... and is full of water
    engine::Ref<Entity> targetEntity;             // the empty mould, selected in the bar
    engine::Ref<Entity> boxWater;                 // the mould full of water, taken from here
    engine::Ref<engine::SpriteRenderer> water;    // the running water
    engine::Ref<engine::GameObject> filledState;  // the water standing in the mould, once full

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    void Place(Entity& item);
    void Fill();
    void Take();
};
