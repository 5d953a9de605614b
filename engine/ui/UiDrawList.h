// What the interface draws this frame, in order, for the backend: each graphic with its final
// colour (its own, the pressed or disabled tint of its widget, the opacity of its groups), its
// rectangle and placement, and the clip rectangle of its masks. Images without a sprite are
// plain rectangles of their colour; texts are laid out by the backend's font.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Scene;
class Canvas;
class Graphic;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // its root canvas
    Color color;                     // to multiply the picture or the text by
    Rect rect;  // in the graphic's local space (an Image draws at its DrawRect)
    Mat4 localToWorld;
    bool clipped = false;
    Rect clip;  // world rectangle outside which nothing is drawn, when clipped
};

// Runs the layout first. Items that would not show (fully transparent, clipped away, drawing
// nothing) are left out.
std::vector<UiDrawItem> CollectUiDrawList(Scene& scene);

}  // namespace engine
