/*
 * Reports the button's currentIndex as the number of lights, or 0 without a button.
 */
#include "game/Levels/Level008/Level008Progress.h"

#include "game/Levels/Level008/Level008Button.h"

KH_REGISTER(Level008Progress) {
    type.Field("button", &Level008Progress::button);
}

int Level008Progress::LitCount() const {
    return button ? button->currentIndex : 0;
}
