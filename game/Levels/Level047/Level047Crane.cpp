/*
 * Runs the tap through three steps, one per click: place the empty mould, fill it, take it away
 * full. The flags `placed` and `filled` hold the progress and are set when the animations finish,
 * not when they start, so a click cannot skip ahead of what is on screen.
 */
#include "game/Levels/Level047/Level047Crane.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level047Crane) {
    type.Field("placed", &Level047Crane::placed);
    type.Field("filled", &Level047Crane::filled);
    type.Field("targetEntity", &Level047Crane::targetEntity);
    type.Field("boxWater", &Level047Crane::boxWater);
    type.Field("water", &Level047Crane::water);
    type.Field("filledState", &Level047Crane::filledState);
}

void Level047Crane::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Entity* item = Room::SelectedItem();
    if (item && item == targetEntity.get() && !placed)
        Place(*item);
    else if (placed && filled)
        Take();
    else if (placed)
        Fill();
}

void Level047Crane::Place(Entity& item) {
    Room::PlaySound("Wind");
    item.Use();
    engine::Ref<Level047Crane> self(this);
    // The mould shows under the tap; the tap takes it only once it stands there.
    if (auto* mould = GetComponent<engine::SpriteRenderer>())
        engine::tween::Fade(mould, 1, FADE_TIME).OnComplete([self] {
            if (self) self->placed = true;
        });
    else
        placed = true;
    Room::AdvanceHelp(PLACED_HELP_DELAY);
}

void Level047Crane::Fill() {
    auto* collider = GetComponent<engine::Collider2D>();
    // Off while the water runs, so a second click cannot start another filling; `done` switches it
    // back on.
    if (collider) collider->SetEnabled(false);
    Room::PlaySound("Water");
    engine::Ref<Level047Crane> self(this);
    engine::Ref<engine::Collider2D> grip(collider);
    // Shared by both branches below, so the tap ends in the same state with or without a stream to
    // animate.
    const auto done = [self, grip] {
        if (!self) return;
        if (engine::Collider2D* c = grip.get()) c->SetEnabled(true);
        self->filled = true;
    };
    if (engine::SpriteRenderer* stream = Room::Required(*this, water, "water")) {
        engine::Ref<engine::SpriteRenderer> flow(stream);
        // The stream fades in for 0.5 s, the standing water appears, then after 2 s the stream
        // fades out for 0.5 s: the mould can be taken about 3 s after the click.
        engine::tween::Fade(stream, 1, FADE_TIME).OnComplete([self, flow, done] {
            if (!self || !flow) return;
            Room::SetActive(self->filledState.get(), true);
            engine::tween::Fade(flow.get(), 0, FADE_TIME).SetDelay(RUN_TIME).OnComplete(done);
        });
    } else {
        Room::SetActive(filledState.get(), true);
        done();
    }
    Room::AdvanceHelp(FILL_HELP_DELAY);
}

void Level047Crane::Take() {
    Entity* full = Room::Required(*this, boxWater, "boxWater");
    if (!full) return;
    // Put at the tap's place before the push, so that its flight starts from there.
    full->transform()->SetPosition(transform()->position());
    gameObject()->SetActive(false);
    full->Push();  // its flight into the bar moves the walkthrough on
}
