/*
 * Lays out and draws a string as one block placed by a pivot, with the distance between its lines
 * scaled. At normal spacing the work goes straight to TextRenderer; otherwise the text is split at
 * line breaks and each paragraph is measured and drawn on its own. Draw takes the block's size
 * from Measure to place the pivot, and BestFit calls Measure at one font size after another.
 */
#include "engine/render/sdl/SceneText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

TextAlign TextAlignOf(TextAnchor anchor) {
    const float h = HorizontalAlignment(anchor);
    if (h < 0.25f) return TextAlign::Left;
    if (h > 0.75f) return TextAlign::Right;
    return TextAlign::Center;
}

bool IsBold(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldItalic;
}

namespace {

// The views point into `text`, so its characters must outlive them. Empty pieces are kept:
// "a\n\nb" gives three, and an empty string gives one.
std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

float Alignment(TextAlign align) {
    return align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
}

}  // namespace

bool SceneText::Spaced(float lineSpacing) {
    return std::fabs(lineSpacing - 1.0f) > 1e-3f;
}

SizeF SceneText::Measure(std::string_view text, const TextStyle& style, float lineSpacing) {
    if (!Spaced(lineSpacing)) {
        const PixelSize s = _text.Measure(text, style);
        return {static_cast<float>(s.width), static_cast<float>(s.height)};
    }
    const float line = static_cast<float>(_text.LineHeight(style));
    float width = 0, height = 0;
    int lines = 0;
    for (std::string_view p : Paragraphs(text)) {
        const PixelSize s = _text.Measure(p, style);
        width = std::max(width, static_cast<float>(s.width));
        // A wrapped paragraph counts as several lines, found from its height: 41 px at 20 px a
        // line rounds to 2. An empty paragraph still takes one line.
        lines += line > 0 ? std::max(1, static_cast<int>(std::lround(s.height / line))) : 1;
    }
    // The last line keeps its own height; only the gaps between lines scale.
    height = line * (1 + static_cast<float>(lines - 1) * lineSpacing);
    return {width, height};
}

void SceneText::Draw(std::string_view text, const TextStyle& style, float lineSpacing,
                     const Affine2D& transform, RenderColor color, Point2F pivot) {
    if (text.empty()) return;
    if (!Spaced(lineSpacing)) {
        _text.Draw(text, style, transform, color, pivot);
        return;
    }
    SizeF block = Measure(text, style, lineSpacing);
    // The pivot and the alignment refer to the wrap width when that is wider than the text.
    block.width = std::max(block.width, static_cast<float>(style.wrapWidth));
    const float line = static_cast<float>(_text.LineHeight(style));
    const float align = Alignment(style.align);
    float y = -pivot.y * block.height;
    for (std::string_view p : Paragraphs(text)) {
        const PixelSize s = _text.Measure(p, style);
        // With a wrap width TextRenderer aligns inside it; without one, align each line here.
        const float offset = style.wrapWidth > 0 ? 0.0f : (block.width - s.width) * align;
        // The pivot is already in the translation, hence {0, 0} here. A centred 60 px line in a
        // 100 px block with pivot.x 0.5 starts at 20 - 50 = -30.
        _text.Draw(p, style, transform * Affine2D::Translation(offset - pivot.x * block.width, y),
                   color, {0, 0});
        const int lines =
            line > 0 ? std::max(1, static_cast<int>(std::lround(s.height / line))) : 1;
        y += static_cast<float>(lines) * line * lineSpacing;
    }
}

int SceneText::BestFit(std::string_view text, TextStyle style, float lineSpacing, SizeF box,
                       int minSize, int maxSize) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    // Changes only this function's copy of the style; half a pixel of overflow is tolerated.
    auto fits = [&](int size) {
        style.pixelSize = size;
        const SizeF s = Measure(text, style, lineSpacing);
        return s.height <= box.height + 0.5f &&
               (style.wrapWidth > 0 || s.width <= box.width + 0.5f);
    };
    if (fits(maxSize)) return maxSize;
    int lo = minSize, hi = maxSize;  // fits(lo) is assumed; hi does not fit
    if (!fits(lo)) return minSize;
    // Bisection relies on smaller sizes fitting whenever a larger one does. From 10 to 40 with 22
    // the largest fit, it tries 25, 17, 21, 23, 22.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace engine
