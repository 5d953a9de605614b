/*
 * Turns an arrow by one index per tap and reports to the room's controller when the turn has
 * ended. The locked flag spans the whole turn, from the tap to the tween's completion.
 */
#include "game/Levels/Level023/Level023Arrow.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level023/Level023Controller.h"

KH_REGISTER(Level023Arrow) {
    type.Field("locked", &Level023Arrow::locked);
    type.Field("rotationIndex", &Level023Arrow::rotationIndex);
    type.Field("requiredIndex", &Level023Arrow::requiredIndex);
    type.Field("controller", &Level023Arrow::controller);
}

int Level023Arrow::NextIndex(int index) {
    // 2 gives 3, while 3, 7 and -1 all give 0.
    return index >= 0 && index < 3 ? index + 1 : 0;
}

void Level023Arrow::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    Room::PlaySound("WindUp");
    locked = true;
    // The index moves on at the tap, so Valid() already answers for the new direction while the
    // arrow is still turning.
    rotationIndex = NextIndex(rotationIndex);
    engine::Ref<Level023Arrow> self(this);
    // From down (270) on to right the turn goes the short way, a quarter on to 360.
    engine::tween::LocalRotate(transform(), {0, 0, rotationIndex * 90.0f}, TURN_TIME)
        .OnComplete([self] {
            if (!self) return;
            if (Level023Controller* room = Room::Required(*self, self->controller, "controller"))
                room->Check();
            self->locked = false;
        });
    Room::AdvanceHelp(HELP_DELAY);
}
