// One object under a screen point, as a raycaster found it, with what the event system needs to
// put the hits in order (see EventSystem::RaycastComparer).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;  // the raycaster that found it
    float distance = 0;         // from the camera; smaller is nearer
    float index = 0;            // position in its raycaster's own list
    int depth = 0;              // interface drawing depth: higher is drawn later, on top
    int sortingLayer = 0;       // sorting layer value: higher is drawn later
    int sortingOrder = 0;       // order within the layer: higher is drawn later
    Vec3 worldPosition;
    Vec3 worldNormal;
    Vec2 screenPosition;

    bool isValid() const { return module && gameObject; }
    void Clear() { *this = RaycastResult{}; }
    std::string ToString() const;
};

}  // namespace engine
