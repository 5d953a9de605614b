/*
 * Moves a knob one place per tap and calls the controller's Check when the slide ends, with `busy`
 * refusing taps in between.
 */
#include "game/Levels/Level040/Level040Button.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level040/Level040Controller.h"

KH_REGISTER(Level040Button) {
    type.Field("index", &Level040Button::index);
    type.Field("busy", &Level040Button::busy);
    type.Field("zeroY", &Level040Button::zeroY);
    type.Field("controller", &Level040Button::controller);
}

void Level040Button::Start() {
    engine::Vec3 position = transform()->localPosition();
    // With the default `zeroY`, place 6 lies at 1.75 - 6 * 0.6 = -1.85.
    position.y = PlaceY(index);
    transform()->SetLocalPosition(position);
}

void Level040Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (busy) return;
    Room::PlaySound("Button");
    busy = true;
    // Stored before the slide, so a check set off by another knob meanwhile already counts the new
    // place.
    index = index >= LAST_INDEX ? 0 : index + 1;
    engine::Ref<Level040Button> self(this);
    engine::tween::LocalMoveY(transform(), PlaceY(index), MOVE_TIME).OnComplete([self] {
        if (!self) return;
        self->busy = false;
        if (Level040Controller* panel = Room::Required(*self, self->controller, "controller"))
            panel->Check();
    });
    Room::AdvanceHelp(HELP_DELAY);
}
