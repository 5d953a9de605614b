#include "game/Levels/Level008/Level008Progress.h"

#include "engine/core/GameObject.h"
#include "game/Levels/Level008/Level008Button.h"

KH_REGISTER(Level008Progress) {
    type.Field("button", &Level008Progress::button);
    type.Field("lights", &Level008Progress::lights);
}

void Level008Progress::LateUpdate() {
    const int entered = button ? button->currentIndex : 0;
    for (int k = 0; k < static_cast<int>(lights.size()); ++k)
        if (engine::GameObject* light = lights[k].get())
            if (light->activeSelf() != (k < entered)) light->SetActive(k < entered);
}
