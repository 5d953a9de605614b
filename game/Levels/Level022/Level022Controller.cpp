/*
 * Tests the whole entry again after each key, so a call leaves currentPassword holding a right
 * beginning of the code or nothing.
 */
#include "game/Levels/Level022/Level022Controller.h"

#include "game/Core/Room.h"

KH_REGISTER(Level022Controller) {
    type.Field("validPassword", &Level022Controller::validPassword);
    type.Field("currentPassword", &Level022Controller::currentPassword);
    type.Field("complete", &Level022Controller::complete);
}

void Level022Controller::EnterPasswordKey(const std::string& key) {
    if (complete) return;
    currentPassword += key;
    // compare stops at the code's end, so an overlong entry never matches. Against MQHT, MQ waits
    // and MQS fails.
    const bool rightSoFar = validPassword.compare(0, currentPassword.size(), currentPassword) == 0;
    if (rightSoFar && currentPassword.size() < validPassword.size()) return;
    if (rightSoFar && currentPassword.size() == validPassword.size()) {
        Room::Open();
        complete = true;
        return;
    }
    Room::PlaySound("Error");
    currentPassword.clear();
    Room::Shake(SHAKE_TIME, SHAKE_POWER);
}
