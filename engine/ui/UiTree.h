// The visible interface in drawing order, shared by the draw list and the touch raycaster:
// every active, enabled graphic under an active root canvas with the opacity and touch
// blocking of its canvas groups and the clipping of its masks.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Scene;
class Canvas;
class Graphic;
class Selectable;
class Toggle;

struct UiElement {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    float groupAlpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // world rectangle, when clipped
};

struct UiTree {
    std::vector<UiElement> elements;       // drawing order
    std::vector<Selectable*> selectables;  // active and enabled, in hierarchy order
};

// Runs the layout first, so what is returned is what is drawn this frame.
UiTree CollectUiTree(Scene& scene);

}  // namespace engine
