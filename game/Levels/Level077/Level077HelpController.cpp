/*
 * Enables the code lock's collider at start if help is showing. Otherwise it does nothing, and the
 * lock waits for Level077Controller to hang the picture.
 */
#include "game/Levels/Level077/Level077HelpController.h"

#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"
#include "game/Help/HelpManager.h"

KH_REGISTER(Level077HelpController) {
    type.Field("keyboardCollider", &Level077HelpController::keyboardCollider);
}

void Level077HelpController::Start() {
    const HelpManager* help = HelpManager::Instance();
    if (!help || !help->HelpVisible()) return;
    if (engine::Collider2D* lock = Room::Required(*this, keyboardCollider, "keyboardCollider"))
        lock->SetEnabled(true);
}
