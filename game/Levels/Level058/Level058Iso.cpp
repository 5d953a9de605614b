/*
 * Wraps a joint in two stages: the collider goes off at once, so a second tap cannot start another
 * fade, and activated is raised when the tape has fully faded in. The power box reads that flag
 * from both of its joints.
 */
#include "game/Levels/Level058/Level058Iso.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level058Iso) {
    type.Field("renderer", &Level058Iso::renderer);
    type.Field("targetEntity", &Level058Iso::targetEntity);
    type.Field("activated", &Level058Iso::activated);
    type.Method("UseEntity", &Level058Iso::UseEntity);
}

void Level058Iso::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!targetEntity || Room::SelectedItem() != targetEntity.get()) return;
    UseEntity();
}

void Level058Iso::UseEntity() {
    Room::PlaySound("WindShort");
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    engine::Ref<Level058Iso> self(this);
    if (engine::SpriteRenderer* tape = Room::Required(*this, renderer, "renderer")) {
        engine::tween::Fade(tape, 1, FADE_TIME).OnComplete([self] {
            if (self) self->activated = true;
        });
    } else {
        // Without a sprite there is no fade to wait for; setting the flag here still lets the
        // power box open.
        activated = true;
    }
    Room::AdvanceHelp(HELP_DELAY);
}
