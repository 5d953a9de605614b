// A marker on scene objects whose names the editor views label; it does nothing in the game.
#pragma once

#include "engine/core/Behaviour.h"

class GizmoNames : public engine::Behaviour {
    KH_COMPONENT(GizmoNames, engine::Behaviour)
};
