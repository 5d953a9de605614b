// Room 012: the row of notes over the door that shows how far the melody has come: one note lit
// for every string plucked right, all dark again after a wrong one.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/ProgressLights.h"

class Level012Controller;

class Level012Progress : public ProgressLights {
    KH_COMPONENT(Level012Progress, ProgressLights)

public:
    engine::Ref<Level012Controller> controller;

protected:
    int LitCount() const override;
};
