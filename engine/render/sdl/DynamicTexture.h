// A texture the game repaints at run time (a dirty surface being wiped): the pixels live in a
// CPU RGBA image and reach the GPU only when marked changed, and then only the changed part.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/sdl/PixelBuffer.h"
#include "engine/render/sdl/RenderTypes.h"
#include "engine/render/sdl/RgbaImage.h"
#include "engine/render/sdl/Texture.h"

namespace engine {

class RenderDevice;

class DynamicTexture {
public:
    DynamicTexture(RenderDevice& device, int width, int height, Rgba8 fill = {});

    int Width() const { return _pixels.width; }
    int Height() const { return _pixels.height; }
    // Straight-alpha pixels; after editing them call MarkChanged.
    RgbaImage& Pixels() { return _pixels; }
    const RgbaImage& Pixels() const { return _pixels; }

    void MarkChanged();                  // the whole image
    void MarkChanged(PixelRect region);  // only this part (clipped to the image)
    bool Changed() const { return _dirty.has_value(); }

    // Takes over a rasterised picture (an SVG made at this texture's size) as new pixels.
    // A buffer of another size is logged and ignored.
    void Load(const PixelBuffer& buffer);

    // Uploads what was marked changed, then gives the texture to draw.
    const Texture& Upload();

private:
    RenderDevice& _device;
    RgbaImage _pixels;
    Texture _texture;
    std::optional<PixelRect> _dirty;
    std::vector<std::uint32_t> _scratch;  // the changed part, premultiplied for the GPU
};

}  // namespace engine
