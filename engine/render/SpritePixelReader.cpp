/*
 * Gives out a separate pixel buffer, so edits to it leave the sprite's own pixels alone. Dynamic
 * sprites are copied byte for byte and need no rasteriser; others go through the installed one,
 * whose result is accepted only at the exact size asked for.
 */
#include "engine/render/SpritePixelReader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<DynamicPixels> SpritePixelReader::ReadPixels(const Sprite& sprite) {
    if (const auto& source = sprite.pixels()) {
        auto copy = std::make_shared<DynamicPixels>(source->width(), source->height());
        copy->data() = source->data();
        copy->MarkChanged();
        return copy;
    }
    if (!_rasterizer) {
        Log::Error("sprite \"" + sprite.path() +
                   "\": its pixels cannot be read because no rasteriser is installed");
        return nullptr;
    }
    // Rounded to whole pixels and at least 1, so a width of 0.3 asks for 1 pixel and 12.6 for 13.
    const int w = std::max(1, static_cast<int>(std::lround(sprite.pixelSize().x)));
    const int h = std::max(1, static_cast<int>(std::lround(sprite.pixelSize().y)));
    std::string error;
    auto pixels = _rasterizer(sprite, w, h, error);
    if (!pixels || pixels->width() != w || pixels->height() != h) {
        Log::Error("sprite \"" + sprite.path() + "\": its pixels cannot be read" +
                   (error.empty() ? std::string(" (the rasteriser gave a wrong size)")
                                  : " (" + error + ")"));
        return nullptr;
    }
    pixels->MarkChanged();
    return pixels;
}

}  // namespace engine
