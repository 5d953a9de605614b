// Room 031: the flower pot. Tapped with the right item selected in the bar, in the right turn, it
// is dug with the shovel (the earth goes), sown with the seeds and watered; a plant grows and
// holds a key, which can be taken once it has grown in. Any other item, or a turn out of order,
// does nothing and leaves the item selected.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class SpriteRenderer;
}
class Entity;

class Level031Pot : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level031Pot, engine::Behaviour)

public:
    static constexpr int ROOM = 31;
    static constexpr float FADE_TIME = 1;
    static constexpr float HELP_DELAY = 1.1f;  // the walkthrough waits for a fade
    // The turns of the pot, in `iteration`.
    static constexpr int DIG = 0, PLANT = 1, WATER = 2, DONE = 3;

    engine::Ref<Entity> seed;
    engine::Ref<Entity> water;
    engine::Ref<Entity> shovel;
    int iteration = DIG;
    engine::Ref<engine::SpriteRenderer> ground;  // the earth that fills the pot
    engine::Ref<engine::SpriteRenderer> plant;   // hidden until watered
    engine::Ref<engine::SpriteRenderer> key;     // the key on the plant, hidden until watered

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    void Dig(Entity& item);
    void Plant(Entity& item);
    void Water(Entity& item);
};
