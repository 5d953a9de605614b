/*
 * Finds the particle system on its own object at the start, then polls it each frame and destroys
 * the whole object, not just this component, once it has stopped.
 */
#include "game/Interaction/PushEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

KH_REGISTER(PushEffect) {}

void PushEffect::Start() {
    particleSystem = GetComponent<engine::ParticleSystem>();
    if (!particleSystem)
        engine::Log::WarningOnce(transform()->path() +
                                 ": PushEffect has no ParticleSystem on its object");
}

void PushEffect::Update() {
    if (engine::ParticleSystem* p = particleSystem.get(); p && p->isStopped())
        scene().Destroy(gameObject());
}
