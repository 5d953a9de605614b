// Base of the widgets a player presses (buttons, toggles): whether they react, and the tint of
// their target graphic for the pressed and the disabled look. A widget reacts when it is
// interactable itself and every canvas group above it is.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/NamedEnum.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectableTransition { None, ColorTint };
KH_NAMED_ENUM(SelectableTransition, "None", "ColorTint")

class Selectable : public Behaviour {
    KH_COMPONENT(Selectable, Behaviour)

public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // when not set: the graphic on the same object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    // The pointer system reports a finger held down on the widget (pressed look).
    void SetPressed(bool pressed) { _pressed = pressed; }
    bool isPressed() const { return _pressed; }
    // The colour its target graphic is multiplied by now.
    Color CurrentTint() const;

protected:
    Selectable() = default;
    void Awake() override;
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

}  // namespace engine
