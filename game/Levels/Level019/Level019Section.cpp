#include "game/Levels/Level019/Level019Section.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level019/Level019Controller.h"

KH_REGISTER(Level019Section) {
    type.Field("rotationIndex", &Level019Section::rotationIndex);
    type.Field("controller", &Level019Section::controller);
    type.Field("locked", &Level019Section::locked);
}

void Level019Section::Start() {
    UpdateRotation(true);
}

void Level019Section::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    // An index the template left out of range turns on from upright.
    rotationIndex = NextIndex(rotationIndex < 0 || rotationIndex > 3 ? 3 : rotationIndex);
    Room::PlaySound("Impulse");
    locked = true;
    Room::AdvanceHelp(HELP_DELAY);
    UpdateRotation(false);
}

void Level019Section::UpdateRotation(bool instant) {
    const engine::Vec3 angles{0, 0, 90.0f * static_cast<float>(rotationIndex)};
    if (instant) {
        transform()->SetEulerAngles(angles);
        return;
    }
    engine::Ref<Level019Section> self(this);
    // The short way: from three quarters a tap turns on to upright, not back round.
    engine::tween::Rotate(transform(), angles, TURN_TIME).OnComplete([self] {
        if (!self) return;
        if (Level019Controller* picture = Room::Required(*self, self->controller, "controller"))
            picture->Check();
        self->locked = false;
    });
}
