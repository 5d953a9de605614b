// Where text (and a layout group's children) sit inside their box, and the font styles.
#pragma once

#include <initializer_list>

#include "engine/render/NamedEnum.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
KH_NAMED_ENUM(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

// 0 for left, 0.5 for centre, 1 for right.
constexpr float HorizontalAlignment(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 for upper, 0.5 for middle, 1 for lower (measured downwards from the top edge).
constexpr float VerticalAlignmentFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
KH_NAMED_ENUM(FontStyle, "Normal", "Bold", "Italic", "BoldItalic")

}  // namespace engine
