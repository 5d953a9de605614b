// Room 022: the four bulbs beside the door that show how much of the code is entered: one lit
// for every right key, all dark again after a wrong one, all lit once the lock opens.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/ProgressLights.h"

class Level022Controller;

class Level022Progress : public ProgressLights {
    KH_COMPONENT(Level022Progress, ProgressLights)

public:
    engine::Ref<Level022Controller> controller;

protected:
    int LitCount() const override;
};
