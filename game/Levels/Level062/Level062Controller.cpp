/*
 * Steps through the stored ids one tap at a time, relying on the caller to lock before Enter.
 */
#include "game/Levels/Level062/Level062Controller.h"

#include "game/Core/Room.h"

KH_REGISTER(Level062Controller) {
    type.Field("validPicturesSequence", &Level062Controller::validPicturesSequence);
    type.Field("currentStringIndex", &Level062Controller::currentStringIndex);
    type.Field("locked", &Level062Controller::locked);
}

bool Level062Controller::Enter(int id) {
    const int length = static_cast<int>(validPicturesSequence.size());
    // A wrong id is never tried again as a first note: with 0, 1, 2, 3 and two right, tapping 0
    // leaves the index at 0, not 1.
    if (currentStringIndex < 0 || currentStringIndex >= length ||
        validPicturesSequence[static_cast<size_t>(currentStringIndex)] != id) {
        currentStringIndex = 0;
        Room::Shake(SHAKE_TIME, SHAKE_POWER);
        Room::PlaySound("Error");
        Unlock();
        return false;
    }
    ++currentStringIndex;
    if (currentStringIndex == length) {
        Lock();
        Room::Open();
    }
    return true;
}
