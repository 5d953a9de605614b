// Draws a sprite in the world: tinted, flipped, at the sprite's own size (Simple) or stretched
// to a size along the object's axes (Sliced keeps the sprite's borders; Tiled repeats the
// middle), as beams and drawn lines need. The picture lies around the sprite's pivot.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAnchor.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
KH_NAMED_ENUM(SpriteDrawMode, "Simple", "Sliced", "Tiled")

class SpriteRenderer : public Renderer {
    KH_COMPONENT(SpriteRenderer, Renderer)

public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();  // multiplies the picture, alpha included
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    // Size in world units along the object's axes when not Simple; until it is set it is the
    // sprite's own size.
    Vec2 size() const;
    void SetSize(Vec2 s) {
        _size = s;
        _sizeSet = true;
    }
    // What is drawn: the sprite's size in Simple mode, size() otherwise.
    Vec2 DrawSize() const;
    // The drawn rectangle in the object's own space, flips applied (a flip mirrors the picture
    // about the object's origin, so the pivot stays put).
    Rect LocalRect() const;

    bool HasContent() const override { return sprite != nullptr; }
    std::optional<Rect> WorldBounds() const override;

private:
    Vec2 _size;
    bool _sizeSet = false;
};

}  // namespace engine
