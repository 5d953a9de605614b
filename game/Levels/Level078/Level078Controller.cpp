/*
 * Compares each tap with the password entry at _currentPictureID, which is both the count of right
 * taps and the index of the next one. The controller turns itself off at the start of a tap, and
 * the end of the shake or bounce turns it on again. Pictures check that flag before they call in.
 */
#include "game/Levels/Level078/Level078Controller.h"

#include <cstddef>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level078/Level078Picture.h"

KH_REGISTER(Level078Controller) {
    type.Field("password", &Level078Controller::password);
    type.Field("levelTransform", &Level078Controller::levelTransform);
    type.Field("_currentPictureID", &Level078Controller::_currentPictureID);
}

void Level078Controller::EnterPicture(Level078Picture* picture) {
    const size_t length = password.size();
    // Once the order is complete the index equals the length, so later taps end here even though
    // the last bounce turns the controller on again.
    if (static_cast<size_t>(_currentPictureID) >= length || !picture) return;
    SetEnabled(false);
    Room::PlaySound("Pip");

    if (picture != password[static_cast<size_t>(_currentPictureID)].get()) {
        Room::PlaySound("Error");
        // The wrong picture is not counted as a new start: with the order A, B, C, tapping A, B, A
        // leaves the count at 0, and A has to be tapped again.
        _currentPictureID = 0;
        engine::Transform* room = Room::Required(*this, levelTransform, "levelTransform");
        // With no room to shake, no tween end would turn the controller on again.
        if (!room) {
            SetEnabled(true);
            return;
        }
        engine::tween::ShakePosition(room, SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO,
                                     SHAKE_RANDOMNESS)
            .OnComplete([this] { SetEnabled(true); });
        return;
    }

    engine::tween::PunchPosition(picture->transform(), {0, -PUNCH_DEPTH, 0}, PUNCH_TIME,
                                 PUNCH_VIBRATO, 1)
        .OnComplete([this] { SetEnabled(true); });
    ++_currentPictureID;
    if (static_cast<size_t>(_currentPictureID) == length) {
        Room::PlaySound("Success");
        Room::Open();
    }
}
