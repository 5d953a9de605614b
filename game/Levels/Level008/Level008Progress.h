// Room 008: the row of lights over the door that shows how far the entry has come: one light
// for every cell of the sequence entered correctly, all dark again after a wrong cell.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/ProgressLights.h"

class Level008Button;

class Level008Progress : public ProgressLights {
    KH_COMPONENT(Level008Progress, ProgressLights)

public:
    engine::Ref<Level008Button> button;

protected:
    int LitCount() const override;
};
