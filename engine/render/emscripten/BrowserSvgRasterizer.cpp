// SVG pictures drawn by the browser. The page decodes every picture once while it loads (the
// preload step in keyhole-pre.js keeps an <img> of each); drawing one onto a canvas at the asked
// size rasterises the vectors at that size, synchronously, on the main thread where the game
// asks for it. The canvas gives straight RGBA, which is premultiplied here into the layout the
// rest of the renderer shares with cairo.
#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/SvgHeader.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SvgRasterizer.h"

// 1 when the decoded picture of `path` was drawn into `out` (width*height premultiplied
// 0xAARRGGBB words), 0 when the page holds no decoded picture of it.
EM_JS(int, keyhole_svg_draw, (const char* path, int width, int height, void* out), {
    const pictures = Module.keyholePictures || {};
    const img = pictures[UTF8ToString(path)];
    if (!img) return 0;
    const canvas = Module.keyholeRasterCanvas ||
                   (Module.keyholeRasterCanvas = document.createElement("canvas"));
    canvas.width = width;  // also clears it
    canvas.height = height;
    const g = canvas.getContext("2d", {willReadFrequently : true});
    g.clearRect(0, 0, width, height);
    g.drawImage(img, 0, 0, width, height);
    const rgba = g.getImageData(0, 0, width, height).data;
    const argb = HEAPU8.subarray(out, out + width * height * 4);
    for (let i = 0; i < rgba.length; i += 4) {
        const a = rgba[i + 3];
        argb[i] = (rgba[i + 2] * a + 127) / 255;  // little-endian words: B, G, R, A
        argb[i + 1] = (rgba[i + 1] * a + 127) / 255;
        argb[i + 2] = (rgba[i] * a + 127) / 255;
        argb[i + 3] = a;
    }
    return 1;
});

namespace engine {
namespace {

std::string Absolute(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : "/" + path;
}

}  // namespace

std::optional<SizeF> SvgRasterizer::IntrinsicSize(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::string why;
    if (!in) {
        why = "cannot open the file";
    } else {
        std::stringstream text;
        text << in.rdbuf();
        SvgRoot root;
        Vec2 size;
        if (Svg::ReadRoot(text.str(), root, why) && Svg::IntrinsicSize(root, size, why) &&
            size.x > 0 && size.y > 0)
            return SizeF{size.x, size.y};
        if (why.empty()) why = "the picture has neither a size in pixels nor a viewBox";
    }
    if (error) *error = why;
    return std::nullopt;
}

PixelBuffer SvgRasterizer::Placeholder(int width, int height, std::string source) {
    PixelBuffer buffer;
    buffer.width = std::clamp(width, 1, MAX_EDGE);
    buffer.height = std::clamp(height, 1, MAX_EDGE);
    buffer.pixels.resize(static_cast<std::size_t>(buffer.width) *
                         static_cast<std::size_t>(buffer.height));
    // Four squares across whatever the size, so it reads as "missing" at a glance.
    const int cell = std::max(1, std::max(buffer.width, buffer.height) / 4);
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x)
            buffer.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer.width) +
                          static_cast<std::size_t>(x)] =
                ((x / cell + y / cell) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
    buffer.referenceWidth = PLACEHOLDER_SIZE;
    buffer.referenceHeight = PLACEHOLDER_SIZE;
    buffer.source = std::move(source);
    buffer.placeholder = true;
    return buffer;
}

PixelBuffer SvgRasterizer::RasterizeSvg(const std::string& path, int width, int height) {
    width = std::clamp(width, 1, MAX_EDGE);
    height = std::clamp(height, 1, MAX_EDGE);
    std::string error;
    const std::optional<SizeF> size = IntrinsicSize(path, &error);
    if (!size) {
        Log::Warning("SvgRasterizer: cannot load '" + path + "': " + error +
                     "; drawing a placeholder");
        return Placeholder(width, height, path);
    }
    PixelBuffer buffer;
    buffer.width = width;
    buffer.height = height;
    buffer.referenceWidth = size->width;
    buffer.referenceHeight = size->height;
    buffer.source = path;
    buffer.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!keyhole_svg_draw(Absolute(path).c_str(), width, height, buffer.pixels.data())) {
        Log::Warning("SvgRasterizer: the page has no decoded picture of '" + path +
                     "'; drawing a placeholder");
        return Placeholder(width, height, path);
    }
    return buffer;
}

Texture SvgRasterizer::Upload(RenderDevice& device, const PixelBuffer& buffer) {
    return device.Upload(buffer);
}

}  // namespace engine
