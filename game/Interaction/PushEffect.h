// On the pick-up effect's object: once its particle system has stopped (looping switched off at
// the landing, last cycle played out), the effect removes itself.
#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class PushEffect : public engine::Behaviour {
    KH_COMPONENT(PushEffect, engine::Behaviour)

public:
    engine::Ref<engine::ParticleSystem> particleSystem;

protected:
    void Start() override;
    void Update() override;
};
