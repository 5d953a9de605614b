/*
 * Enrols a raycaster with the scene's event system while it is enabled; disabling copes with a
 * scene lacking one.
 */
#include "engine/input/BaseRaycaster.h"

#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"

namespace engine {

KH_REGISTER(BaseRaycaster) {}

void BaseRaycaster::OnEnable() {
    scene().System<EventSystem>().AddRaycaster(this);
}

void BaseRaycaster::OnDisable() {
    if (auto* es = scene().FindSystem<EventSystem>()) es->RemoveRaycaster(this);
}

}  // namespace engine
