/*
 * Runs the pot as a small state machine: a tap looks for the step that fits both the selected item
 * and `iteration`, and runs that one alone. Each step calls Use on its item and moves `iteration`
 * on, at once or, when digging, after the earth has faded. What must wait for a fade sits in a
 * completion callback that holds a Ref and tests it first.
 */
#include "game/Levels/Level031/Level031Pot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level031Pot) {
    type.Field("seed", &Level031Pot::seed);
    type.Field("water", &Level031Pot::water);
    type.Field("shovel", &Level031Pot::shovel);
    type.Field("iteration", &Level031Pot::iteration);
    type.Field("ground", &Level031Pot::ground);
    type.Field("plant", &Level031Pot::plant);
    type.Field("key", &Level031Pot::key);
}

void Level031Pot::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Entity* item = Room::SelectedItem();
    if (!item) return;
    // Item and turn must both fit: with the water selected while iteration is 1, no branch matches
    // and Use is not called.
    if (item == shovel.get() && iteration == DIG) {
        Dig(*item);
    } else if (item == seed.get() && iteration == PLANT) {
        Plant(*item);
    } else if (item == water.get() && iteration == WATER) {
        Water(*item);
    }
}

void Level031Pot::Dig(Entity& item) {
    item.Use();
    Room::PlaySound("Dig");
    // The callback runs a second later, when the pot may be gone, so it captures a Ref it can test
    // instead of a bare this.
    engine::Ref<Level031Pot> self(this);
    if (engine::SpriteRenderer* earth = Room::Required(*this, ground, "ground")) {
        // The turn moves on once the earth is gone: a seed dropped in meanwhile does nothing.
        engine::tween::Fade(earth, 0, FADE_TIME).OnComplete([self] {
            if (!self) return;
            self->iteration += 1;
            if (engine::SpriteRenderer* gone = self->ground.get())
                gone->gameObject()->SetActive(false);
        });
    } else {
        // With no earth to fade there is no callback to wait for; without this step the pot would
        // stay at DIG.
        iteration += 1;
    }
    Room::AdvanceHelp(HELP_DELAY);
}

void Level031Pot::Plant(Entity& item) {
    Room::PlaySound("WindShort");
    item.Use();
    iteration += 1;
    Room::AdvanceHelp();
}

void Level031Pot::Water(Entity& item) {
    Room::PlaySound("Water");
    item.Use();
    // No branch in OnPointerClick tests for DONE, so later taps do nothing.
    iteration = DONE;
    if (engine::SpriteRenderer* grown = Room::Required(*this, plant, "plant")) {
        grown->gameObject()->SetActive(true);
        engine::tween::Fade(grown, 1, FADE_TIME);
    }
    if (engine::SpriteRenderer* gift = Room::Required(*this, key, "key")) {
        gift->gameObject()->SetActive(true);
        // The key can be taken once it has fully grown in.
        auto* collider = gift->GetComponent<engine::Collider2D>();
        // Switched off before the fade starts. If the key has no collider, grip stays empty and
        // the callback does nothing.
        if (collider) collider->SetEnabled(false);
        engine::Ref<engine::Collider2D> grip(collider);
        engine::tween::Fade(gift, 1, FADE_TIME).OnComplete([grip] {
            if (engine::Collider2D* c = grip.get()) c->SetEnabled(true);
        });
    }
    Room::AdvanceHelp(HELP_DELAY);
}
