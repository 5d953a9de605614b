// SVG pictures drawn by the browser. The page decodes each picture once into an <img>
// (keyhole-pre.js): the first time the game asks for it, or in the background after the start;
// drawing one onto a canvas at the asked size rasterises the vectors at that size,
// synchronously, on the main thread where the game asks for it. One asked for while the browser
// still decodes it comes out transparent and is drawn again when it is ready. The canvas gives
// straight RGBA, which is premultiplied here, in WebAssembly, into the layout the rest of the
// renderer shares with cairo.
#include <emscripten.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SvgHeader.h"
#include "engine/render/emscripten/BrowserPictures.h"
#include "engine/render/sdl/SvgRasterizer.h"

// 1 when the decoded picture of `path` was drawn into `out` (width*height straight RGBA
// pixels, as the canvas gives them); 0 when the page holds no such picture, -1 while the
// browser still decodes it (asked for now, ahead of the others), -2 when the browser could not
// decode it.
EM_JS(int, keyhole_svg_draw, (const char* path, int width, int height, void* out), {
    const state = Module.keyholeSvg.want(UTF8ToString(path));
    if (state != "ready") return state == "decoding" ? -1 : state == "failed" ? -2 : 0;
    const img = Module.keyholePictures[UTF8ToString(path)];
    const canvas = Module.keyholeRasterCanvas ||
                   (Module.keyholeRasterCanvas = document.createElement("canvas"));
    canvas.width = width;  // also clears it
    canvas.height = height;
    const g = canvas.getContext("2d", {willReadFrequently : true});
    g.clearRect(0, 0, width, height);
    g.drawImage(img, 0, 0, width, height);
    HEAPU8.set(g.getImageData(0, 0, width, height).data, out);
    return 1;
});

EM_JS(int, keyhole_svg_ready, (const char* path),
      { return Module.keyholeSvg.want(UTF8ToString(path)) == "decoding" ? 0 : 1; });
EM_JS(void, keyhole_svg_name, (const char* path), { Module.keyholeSvg.name(UTF8ToString(path)); });
EM_JS(int, keyhole_svg_named_left, (), { return Module.keyholeSvg.namedLeft(); });

namespace engine {

namespace {

// Pictures handed out transparent while the browser decodes them.
std::set<std::string>& Pending() {
    static std::set<std::string> pending;
    return pending;
}

std::string Absolute(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : "/" + path;
}

// The canvas's straight RGBA bytes, read as little-endian words, into the premultiplied
// 0xAARRGGBB words the rest of the renderer shares with cairo. Most pixels of the art are wholly
// clear or wholly opaque and take the short ways.
void PremultiplyCanvasPixels(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        const std::uint32_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
        if (a == 0)
            p = 0;
        else if (a == 255)
            p = 0xFF000000u | r << 16 | g << 8 | b;
        else
            p = a << 24 | (r * a + 127) / 255 << 16 | (g * a + 127) / 255 << 8 |
                (b * a + 127) / 255;
    }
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

namespace browser_pictures {

std::vector<std::string> TakeDecoded() {
    std::vector<std::string> decoded;
    std::erase_if(Pending(), [&](const std::string& path) {
        if (!keyhole_svg_ready(Absolute(path).c_str())) return false;
        decoded.push_back(path);
        return true;
    });
    return decoded;
}

bool Waiting() {
    return !Pending().empty();
}

void Name(const std::string& path) {
    keyhole_svg_name(Absolute(path).c_str());
}

int NamedLeft() {
    return keyhole_svg_named_left();
}

}  // namespace browser_pictures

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

// The bytes give the size; the pixels come from the picture the page decoded from the same file
// (in one piece: the page has no threads to share bands between).
PixelBuffer SvgRasterizer::RasterizeSvgData(std::string_view svg, const std::string& path,
                                            int width, int height, int /*bands*/) {
    std::string why;
    const std::optional<SizeF> size = SizeOf(svg, why);
    if (!size) return Unreadable(path, width, height, "cannot load it: " + why);
    PixelBuffer buffer = Blank(path, width, height, *size);
    switch (keyhole_svg_draw(Absolute(path).c_str(), buffer.width, buffer.height,
                             buffer.pixels.data())) {
        case 1:
            PremultiplyCanvasPixels(buffer.pixels);
            return buffer;
        case -1:
            // Transparent for now; drawn again once the browser has it (TakeDecodedPictures).
            Pending().insert(path);
            return buffer;
        case -2:
            return Unreadable(path, width, height, "the browser cannot decode it");
        default:
            return Unreadable(path, width, height, "the page has no such picture");
    }
}

const std::string& SvgRasterizer::Version() {
    static const std::string version = "keyhole-svg 1, the browser's canvas";
    return version;
}

}  // namespace engine
