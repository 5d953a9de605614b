/*
 * Press invokes onClick directly, and silently drops the call while inactive, disabled or not
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

KH_REGISTER(Button) {
    type.Field("onClick", &Button::onClick);
    type.Method("Press", &Button::Press);
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
