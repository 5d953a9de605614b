// Dialogs and panels slide up and down: the vertical position a panel is moved by is its anchored
// one when it is an interface element, else its local one.
#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

engine::Tween SlidePanelTo(engine::Transform* panel, float y, float duration);
