/*
 * Passes its character to the keyboard controller on each click and keeps no record of what was
 * typed.
 */
#include "game/Interaction/KeyboardButton.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Interaction/KeyboardController.h"

KH_REGISTER(KeyboardButton) {
    type.Field("character", &KeyboardButton::character);
    type.Field("controller", &KeyboardButton::controller);
}

void KeyboardButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (KeyboardController* keys = controller.get()) {
        keys->EnterChar(character);
    } else {
        // A missing controller leaves the click without effect.
        engine::Log::WarningOnce(transform()->path() + ": KeyboardButton has no controller");
    }
}
