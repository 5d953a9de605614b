/*
 * Decides whether a widget reacts to presses and what colour multiplies its target graphic. Both
 * answers are worked out on each call, so a change to the widget's own flag shows at the next
 * query.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

KH_REGISTER(Selectable) {
    type.Field("interactable", &Selectable::interactable);
    type.Field("transition", &Selectable::transition);
    type.Field("targetGraphic", &Selectable::targetGraphic);
    type.Field("normalColor", &Selectable::normalColor);
    type.Field("pressedColor", &Selectable::pressedColor);
    type.Field("disabledColor", &Selectable::disabledColor);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableOf(*gameObject());
}

// The disabled check comes before the pressed one, so a held widget that stops being interactable
// gets disabledColor.
Color Selectable::CurrentTint() const {
    if (transition == SelectableTransition::None) return Color::White();
    if (!IsInteractable()) return disabledColor;
    return _pressed ? pressedColor : normalColor;
}

}  // namespace engine
