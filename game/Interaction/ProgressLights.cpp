/*
 * Matches a row of marks to a count, every frame through LateUpdate or on demand through Show,
 * switching just the marks whose state differs.
 */
#include "game/Interaction/ProgressLights.h"

#include "engine/core/GameObject.h"

KH_REGISTER(ProgressLights) {
    type.Field("lights", &ProgressLights::lights);
}

void ProgressLights::Show(const std::vector<engine::Ref<engine::GameObject>>& lights, int count) {
    // With a count of 2, marks 0 and 1 are lit; 0 or less lights none.
    for (int k = 0; k < static_cast<int>(lights.size()); ++k)
        if (engine::GameObject* light = lights[k].get())
            if (light->activeSelf() != (k < count)) light->SetActive(k < count);
}

void ProgressLights::LateUpdate() {
    Show(lights, LitCount());
}
