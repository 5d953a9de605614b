// Brings up the rate dialog when its object first becomes active.
#pragma once

#include "engine/core/Behaviour.h"

class RateDialogController : public engine::Behaviour {
    KH_COMPONENT(RateDialogController, engine::Behaviour)

protected:
    void Start() override;
};
