/*
 * Decides when the picture is whole and sends it away. Sections call Check as their turns end, and
 * Check asks Solved. The first success starts a move and a shrink side by side, and the end of the
 * shrink opens the room through `controller`.
 */
#include "game/Levels/Level019/Level019Controller.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/LevelController.h"
#include "game/Core/Room.h"
#include "game/Levels/Level019/Level019Section.h"

KH_REGISTER(Level019Controller) {
    type.Field("sections", &Level019Controller::sections);
    type.Field("controller", &Level019Controller::controller);
}

// Empty references are passed over, and an empty list counts as solved.
bool Level019Controller::Solved() const {
    for (const auto& section : sections)
        if (const Level019Section* s = section.get(); s && s->rotationIndex != 0) return false;
    return true;
}

void Level019Controller::Check() {
    // Several sections can be turning at once, so another Check may follow the one that succeeded;
    // it must not start the exit twice.
    if (_solved || !Solved()) return;
    _solved = true;
    // The picture is whole: no section turns again while it goes.
    for (const auto& section : sections)
        if (Level019Section* s = section.get()) s->locked = true;
    Room::PlaySound("Success");
    engine::tween::LocalMove(transform(), AWAY_POSITION, AWAY_TIME);
    engine::Ref<Level019Controller> self(this);
    engine::tween::Scale(transform(), engine::Vec3{AWAY_SCALE, AWAY_SCALE, 1}, AWAY_TIME)
        .OnComplete([self] {
            if (!self) return;
            if (LevelController* level = Room::Required(*self, self->controller, "controller"))
                level->OpenRoom();
        });
}
