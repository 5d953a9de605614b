// Wipes pixels of a DynamicPixels image clear (alpha 0) under a round brush dragged along a
// stroke, marking only the rectangle it touched changed, so the renderer re-uploads just that.
// It counts the pixels it cleared, so the caller can tell how much of a picture is gone.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DynamicPixels.h"

namespace engine {

class PixelEraser {
public:
    // Pixels with some cover left (alpha above 0).
    static int CountVisible(const DynamicPixels& pixels);

    // Clears every pixel whose centre lies within `radius` pixels of the segment from `from` to
    // `to` (pixel coordinates, (0, 0) the lower-left corner, as SetPixel). Returns how many
    // pixels were visible before and are clear now.
    static int EraseStroke(DynamicPixels& pixels, Vec2 from, Vec2 to, float radius);
};

}  // namespace engine
