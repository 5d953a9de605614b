// Interface text: a UTF-8 string laid out in the element's rectangle by the backend's font.
// Sizes are in canvas units. Wrapping breaks lines at the rectangle's width; best fit shrinks
// the font (between the two sizes) until the text fits the rectangle.
#pragma once

#include <string>

#include "engine/render/NamedEnum.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
KH_NAMED_ENUM(HorizontalWrapMode, "Wrap", "Overflow")
enum class VerticalWrapMode { Truncate, Overflow };
KH_NAMED_ENUM(VerticalWrapMode, "Truncate", "Overflow")

class Text : public Graphic {
    KH_COMPONENT(Text, Graphic)

public:
    std::string text;
    float fontSize = 28;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool bestFit = false;
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;

    bool DrawsGeometry() const override { return !text.empty(); }
    // The size the text needs (wrapped at the current width when wrapping), measured by the
    // measurer the backend installs in the UiSystem; zero without one.
    Vec2 PreferredSize() const;
};

}  // namespace engine
