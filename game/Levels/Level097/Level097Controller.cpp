/*
 * Compares the twelfths the two lenses stored when last let go. A wrong pair changes nothing but
 * the sound, so the player can go on turning; a right pair first shuts off lenses and button, then
 * starts the slide whose end opens the door.
 */
#include "game/Levels/Level097/Level097Controller.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level097/Level097Button.h"
#include "game/Levels/Level097/Level097Lens.h"

KH_REGISTER(Level097Controller) {
    type.Field("_lens", &Level097Controller::_lens);
    type.Field("_button", &Level097Controller::_button);
}

void Level097Controller::Check() {
    Level097Lens* first = _lens.size() > 0 ? _lens[0].get() : nullptr;
    Level097Lens* second = _lens.size() > 1 ? _lens[1].get() : nullptr;
    // 1 and 8 pass in either order, 1 and 1 do not; a missing lens counts as a wrong answer.
    const bool locked = first && second &&
                        ((first->Angle() == FIRST_TWELFTH && second->Angle() == SECOND_TWELFTH) ||
                         (second->Angle() == FIRST_TWELFTH && first->Angle() == SECOND_TWELFTH));
    if (!locked) {
        Room::PlaySound("Error");
        return;
    }
    first->TurnOff();
    second->TurnOff();
    // Disabled before the delay and the slide, so another press cannot start them a second time.
    if (Level097Button* button = _button.get()) button->SetEnabled(false);
    Room::PlaySound("Spell");
    engine::tween::LocalMoveX(transform(), LEAVE_X, LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .SetDelay(LEAVE_DELAY)
        .OnStart([] { Room::PlaySound("Wind"); })
        .OnComplete([] {
            Room::PlaySound("Success");
            Room::Open();
        });
    Room::AdvanceHelp();
}
