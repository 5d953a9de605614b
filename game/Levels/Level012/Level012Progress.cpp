#include "game/Levels/Level012/Level012Progress.h"

#include "engine/core/GameObject.h"
#include "game/Levels/Level012/Level012Controller.h"

KH_REGISTER(Level012Progress) {
    type.Field("controller", &Level012Progress::controller);
    type.Field("lights", &Level012Progress::lights);
}

void Level012Progress::LateUpdate() {
    const int entered = controller ? controller->currentStringIndex : 0;
    for (int k = 0; k < static_cast<int>(lights.size()); ++k)
        if (engine::GameObject* light = lights[k].get())
            if (light->activeSelf() != (k < entered)) light->SetActive(k < entered);
}
