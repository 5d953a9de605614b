/*
 * Runs one lamp's tap cycle: the collider goes off at the tap, the sprite fades to full alpha, and
 * the end of that fade reports the lamp to the board. The board answers a wrong lamp through
 * Deactivate and a finished order through Lock. Taps are gated by the collider alone, so each path
 * has to leave it in the right state.
 */
#include "game/Levels/Level057/Level057Cell.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level057/Level057Field.h"

KH_REGISTER(Level057Cell) {
    type.Field("renderer", &Level057Cell::renderer);
    type.Field("collider", &Level057Cell::collider);
    type.Field("fieldController", &Level057Cell::fieldController);
}

void Level057Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (engine::Collider2D* own = collider.get()) own->SetEnabled(false);
    Room::PlaySound("Button");
    Room::AdvanceHelp(HELP_DELAY);
    engine::SpriteRenderer* lamp = Room::Required(*this, renderer, "renderer");
    if (!lamp) return;
    engine::Ref<Level057Cell> self(this);
    engine::tween::Fade(lamp, 1, FADE_TIME).OnComplete([self] {
        if (!self) return;
        if (Level057Field* board = Room::Required(*self, self->fieldController, "fieldController"))
            board->ReportCell(self.get());
    });
}

void Level057Cell::Deactivate() {
    if (engine::Collider2D* own = collider.get()) own->SetEnabled(false);
    engine::SpriteRenderer* lamp = renderer.get();
    if (!lamp) return;
    // Stopping the running fade also drops its completion, so a lamp caught lighting up does not
    // report, and two fades do not pull the alpha in opposite directions.
    engine::KillTweens(lamp);
    engine::Ref<engine::Collider2D> taps = collider;
    engine::tween::Fade(lamp, 0, FADE_TIME).OnComplete([taps] {
        if (engine::Collider2D* own = taps.get()) own->SetEnabled(true);
    });
}

void Level057Cell::Lock() {
    if (engine::Collider2D* own = collider.get()) own->SetEnabled(false);
}
