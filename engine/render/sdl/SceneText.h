// Text blocks for the scene renderer: a string drawn as one block placed by a pivot, with the
// spacing between its lines ('\n' breaks) scaled, and the largest font size that fits a box.
#pragma once

#include <string_view>

#include "engine/render/TextAnchor.h"
#include "engine/render/sdl/Affine2D.h"
#include "engine/render/sdl/RenderTypes.h"
#include "engine/render/sdl/TextRenderer.h"

namespace engine {

// TextRenderer alignment for an anchor's column.
TextAlign TextAlignOf(TextAnchor anchor);
bool IsBold(FontStyle style);

class SceneText {
public:
    explicit SceneText(TextRenderer& text) : _text(text) {}

    // The size in pixels the lines take (not widened to the wrap width), with lines
    // `lineSpacing` line heights apart.
    SizeF Measure(std::string_view text, const TextStyle& style, float lineSpacing);
    // Draws the block: `transform` maps block pixels (y down) to output pixels and `pivot`
    // (fractions of the block) lands on its origin. Lines keep the style's alignment.
    void Draw(std::string_view text, const TextStyle& style, float lineSpacing,
              const Affine2D& transform, RenderColor color, Point2F pivot);
    // The largest pixel size in [minSize, maxSize] at which the block fits `box` (its height,
    // and its width when the style does not wrap); minSize when none does.
    int BestFit(std::string_view text, TextStyle style, float lineSpacing, SizeF box, int minSize,
                int maxSize);

private:
    static bool Spaced(float lineSpacing);
    TextRenderer& _text;
};

}  // namespace engine
