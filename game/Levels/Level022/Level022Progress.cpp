/*
 * Reads the lit count from the length of the lock's entry, or 0 without a controller.
 */
#include "game/Levels/Level022/Level022Progress.h"

#include "game/Levels/Level022/Level022Controller.h"

KH_REGISTER(Level022Progress) {
    type.Field("controller", &Level022Progress::controller);
}

int Level022Progress::LitCount() const {
    return controller ? static_cast<int>(controller->currentPassword.size()) : 0;
}
