/*
 * Keeps a straight-alpha image on the CPU and copies its changed part to a streaming texture.
 * Edits and Load change the pixels, MarkChanged grows one dirty rectangle, and Upload
 * premultiplies that rectangle, sends it and clears it. Pixels edited without a MarkChanged call
 * are not sent unless a marked region happens to cover them.
 */
#include "engine/render/sdl/DynamicTexture.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/sdl/RenderDevice.h"

namespace engine {

// Sizes below 1 are raised to 1. The texture takes its size from _pixels, which must therefore
// stay declared before _texture. Marking everything makes the first Upload send the fill colour.
DynamicTexture::DynamicTexture(RenderDevice& device, int width, int height, Rgba8 fill)
    : _device(device),
      _pixels(std::max(width, 1), std::max(height, 1), fill),
      _texture(device.CreateStreamingTexture(_pixels.width, _pixels.height)) {
    MarkChanged();
}

void DynamicTexture::MarkChanged() {
    MarkChanged({0, 0, _pixels.width, _pixels.height});
}

void DynamicTexture::MarkChanged(PixelRect region) {
    const int x0 = std::max(region.x, 0), y0 = std::max(region.y, 0);
    const int x1 = std::min(region.x + region.width, _pixels.width);
    const int y1 = std::min(region.y + region.height, _pixels.height);
    // Nothing is left after clipping, so _dirty never holds an empty rectangle.
    if (x1 <= x0 || y1 <= y0) return;
    if (!_dirty) {
        _dirty = PixelRect{x0, y0, x1 - x0, y1 - y0};
        return;
    }
    // Grows to the box around both regions: x spans 0-10 and 50-60 become 0-60, including the
    // unchanged gap.
    const int ux0 = std::min(_dirty->x, x0), uy0 = std::min(_dirty->y, y0);
    const int ux1 = std::max(_dirty->x + _dirty->width, x1);
    const int uy1 = std::max(_dirty->y + _dirty->height, y1);
    _dirty = PixelRect{ux0, uy0, ux1 - ux0, uy1 - uy0};
}

void DynamicTexture::Load(const PixelBuffer& buffer) {
    if (buffer.width != _pixels.width || buffer.height != _pixels.height) {
        Log::Warning("DynamicTexture: '" + buffer.source + "' is " + std::to_string(buffer.width) +
                     "x" + std::to_string(buffer.height) + ", the texture " +
                     std::to_string(_pixels.width) + "x" + std::to_string(_pixels.height) +
                     "; not loaded");
        return;
    }
    for (int y = 0; y < buffer.height; ++y) {
        for (int x = 0; x < buffer.width; ++x) {
            const std::uint32_t p = buffer.At(x, y);
            const unsigned a = p >> 24;
            // Undoes premultiplication with rounding: 64 at alpha 128 becomes (64 * 255 + 64) /
            // 128 = 128. The cap covers colours larger than their alpha, and alpha 0 avoids the
            // division.
            auto straight = [a](unsigned v) {
                return static_cast<std::uint8_t>(a == 0 ? 0
                                                        : std::min(255u, (v * 255 + a / 2) / a));
            };
            _pixels.Set(x, y,
                        {straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF), straight(p & 0xFF),
                         static_cast<std::uint8_t>(a)});
        }
    }
    MarkChanged();
}

const Texture& DynamicTexture::Upload() {
    // While the texture is invalid the dirty region is kept.
    if (!_dirty || !_texture.Valid()) return _texture;
    const PixelRect r = *_dirty;
    _scratch.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    std::size_t n = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const Rgba8 c = _pixels.At(x, y);
            auto pre = [a = c.a](std::uint8_t v) { return (unsigned{v} * a + 127) / 255; };
            _scratch[n++] =
                (std::uint32_t{c.a} << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
        }
    }
    const SDL_Rect rect{r.x, r.y, r.width, r.height};
    // The scratch rows are packed without padding, so the pitch is the region's width times four
    // bytes, not the texture's.
    if (SDL_UpdateTexture(_texture.Native(), &rect, _scratch.data(), r.width * 4) != 0)
        Log::WarningOnce(std::string("DynamicTexture: upload failed: ") + SDL_GetError());
    _dirty.reset();
    return _texture;
}

}  // namespace engine
