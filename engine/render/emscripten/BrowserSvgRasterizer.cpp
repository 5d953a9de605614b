// SVG pictures drawn by the browser. The page decodes every picture once while it loads (the
// preload step in keyhole-pre.js keeps an <img> of each); drawing one onto a canvas at the asked
// size rasterises the vectors at that size, synchronously, on the main thread where the game
// asks for it. The canvas gives straight RGBA, which is premultiplied here into the layout the
// rest of the renderer shares with cairo.
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/render/SvgHeader.h"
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

std::optional<SizeF> SizeOf(std::string_view svg, std::string& why) {
    SvgRoot root;
    Vec2 size;
    if (Svg::ReadRoot(svg, root, why) && Svg::IntrinsicSize(root, size, why) && size.x > 0 &&
        size.y > 0)
        return SizeF{size.x, size.y};
    if (why.empty()) why = "the picture has neither a size in pixels nor a viewBox";
    return std::nullopt;
}

}  // namespace

std::optional<SizeF> SvgRasterizer::IntrinsicSize(const std::string& path, std::string* error) {
    std::string text, why = "cannot open the file";
    std::optional<SizeF> size;
    if (ReadFile(path, text)) {
        why.clear();
        size = SizeOf(text, why);
    }
    if (!size && error) *error = why;
    return size;
}

PixelBuffer SvgRasterizer::RasterizeSvg(const std::string& path, int width, int height) {
    std::string text;
    if (!ReadFile(path, text))
        return Unreadable(path, width, height, "cannot load it: cannot open the file");
    return RasterizeSvgData(text, path, width, height);
}

// The bytes give the size; the pixels come from the picture the page decoded from the same file.
PixelBuffer SvgRasterizer::RasterizeSvgData(std::string_view svg, const std::string& path,
                                            int width, int height) {
    std::string why;
    const std::optional<SizeF> size = SizeOf(svg, why);
    if (!size) return Unreadable(path, width, height, "cannot load it: " + why);
    PixelBuffer buffer = Blank(path, width, height, *size);
    if (!keyhole_svg_draw(Absolute(path).c_str(), buffer.width, buffer.height,
                          buffer.pixels.data()))
        return Unreadable(path, width, height, "the page has no decoded picture of it");
    return buffer;
}

const std::string& SvgRasterizer::Version() {
    static const std::string version = "keyhole-svg 1, the browser's canvas";
    return version;
}

}  // namespace engine
