// Gives the game a pixel copy of a sprite to edit (a dirty picture copied before it is wiped).
// SVG pixels come from the rasteriser the platform installs; dynamic sprites copy directly.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneSystem.h"
#include "engine/render/DynamicPixels.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpritePixelReader final : public SceneSystem {
public:
    // Makes `width` x `height` straight-alpha pixels of an SVG sprite; null with the reason when
    // the file cannot be rasterised.
    using Rasterizer = std::function<std::shared_ptr<DynamicPixels>(
        const Sprite& sprite, int width, int height, std::string& error)>;

    explicit SpritePixelReader(Scene& scene) : SceneSystem(scene) {}

    void SetRasterizer(Rasterizer rasterizer) { _rasterizer = std::move(rasterizer); }
    bool hasRasterizer() const { return static_cast<bool>(_rasterizer); }

    // A new copy of the sprite's pixels at its reference size (one pixel per sprite pixel).
    // Null, logged with the sprite's path, when they cannot be had.
    std::shared_ptr<DynamicPixels> ReadPixels(const Sprite& sprite);

private:
    Rasterizer _rasterizer;
};

}  // namespace engine
