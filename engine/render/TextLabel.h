// Text drawn in the world (a number on a cube, a code on a lock). The text block is placed by
// its alignment point at the object's origin: MiddleCenter centres it there, UpperLeft hangs it
// down and to the right. Sizes are in px at 100 px per world unit, like sprites.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class TextLabel : public Renderer {
    KH_COMPONENT(TextLabel, Renderer)

public:
    std::string text;     // UTF-8; '\n' breaks lines
    float fontSize = 36;  // line height in px (0.36 world units)
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float width = 0;        // wrap width in world units; 0 keeps each line whole
    float lineSpacing = 1;  // multiple of the font's line height

    bool HasContent() const override { return !text.empty(); }
};

}  // namespace engine
