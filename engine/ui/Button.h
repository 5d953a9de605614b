// A pressable widget: a tap (from the pointer system) calls its onClick bindings and listeners
// when it is active and interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
    KH_COMPONENT(Button, Selectable)

public:
    UiEvent<> onClick;

    // What a tap on it does.
    void Press();
};

}  // namespace engine
