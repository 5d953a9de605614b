// Which interface elements are under a screen point, topmost first: graphics that are touch
// targets, active and enabled, not in a group that lets touches through, not clipped away at
// that point. Invisible ones (alpha 0, or drawing nothing) still count: they catch touches.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class Canvas;
class Graphic;
class GameObject;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    Vec3 worldPosition;        // the point on the canvas plane
    int depth = 0;             // place in drawing order (higher is drawn later)
};

// `screenPoint` in pixels, origin at the lower-left corner (see Camera). Runs the layout first.
std::vector<UiRaycastHit> RaycastUi(Scene& scene, Vec2 screenPoint);

}  // namespace engine
