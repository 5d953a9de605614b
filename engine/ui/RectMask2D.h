// Clips the elements below it to its rectangle (a scroll view's viewport): outside it they are
// neither drawn nor hit by touches.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectMask2D final : public Behaviour {
    KH_COMPONENT(RectMask2D, Behaviour)
};

}  // namespace engine
