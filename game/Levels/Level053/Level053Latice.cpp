/*
 * Runs the end of the room from a single tap as a chain of completions: the cuts fade, the grate
 * shakes, then fades, then the room opens. It does not ask whether the lights are activated; it
 * relies on its collider staying off until Level053Controller::Check enables it.
 */
#include "game/Levels/Level053/Level053Latice.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level053/Level053Light.h"

KH_REGISTER(Level053Latice) {
    type.Field("renderer", &Level053Latice::renderer);
    type.Field("collider", &Level053Latice::collider);
    type.Field("lights", &Level053Latice::lights);
}

void Level053Latice::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    for (const engine::Ref<Level053Light>& light : lights)
        if (light) light->Hide();
    // Goes off before the shake begins, so a second tap can't start another shake and open the
    // room twice.
    if (engine::Collider2D* own = collider.get()) own->SetEnabled(false);
    Room::PlaySound("Creak");
    engine::Ref<Level053Latice> self(this);
    engine::tween::ShakeRotation(transform(), SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO,
                                 SHAKE_RANDOMNESS)
        .OnComplete([self] {
            if (!self) return;
            Room::PlaySound("Success");
            engine::SpriteRenderer* grate = self->renderer.get();
            // Without a renderer there is no fade whose completion could open the room, so it
            // opens straight after the shake.
            if (!grate) {
                Room::Open();
                return;
            }
            engine::tween::Fade(grate, 0, FADE_TIME).OnComplete([] { Room::Open(); });
        });
    Room::AdvanceHelp();
}
