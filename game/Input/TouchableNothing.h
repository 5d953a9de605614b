// An invisible interface element that still takes touches: it catches or blocks them over its
// rectangle without drawing anything.
#pragma once

#include "engine/ui/Graphic.h"

class TouchableNothing : public engine::Graphic {
    KH_COMPONENT(TouchableNothing, engine::Graphic)

public:
    bool DrawsGeometry() const override { return false; }
};
