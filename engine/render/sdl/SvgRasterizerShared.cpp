// What the desktop's and the browser's rasterisers share: the sizes they clamp to, the checker
// of a picture that cannot be drawn, and the upload.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SvgRasterizer.h"

namespace engine {
namespace {
// 32 MiB, or 33,554,432 bytes, shifted in std::streamsize because ReadFile compares in that type.
constexpr std::streamsize MAX_SVG_BYTES = std::streamsize{32} << 20;
}  // namespace

// The whole file is read before its size is checked, so `text` already holds the bytes when a file
// over the limit gives false. If the file cannot be opened, `text` is left as it was; an empty
// file counts as read.
bool SvgRasterizer::ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = std::move(out).str();
    return static_cast<std::streamsize>(text.size()) <= MAX_SVG_BYTES;
}

PixelBuffer SvgRasterizer::Placeholder(int width, int height, std::string source) {
    PixelBuffer buffer;
    buffer.width = std::clamp(width, 1, MAX_EDGE);
    buffer.height = std::clamp(height, 1, MAX_EDGE);
    buffer.pixels.resize(static_cast<std::size_t>(buffer.width) *
                         static_cast<std::size_t>(buffer.height));
    // Four squares across whatever the size, so it reads as "missing" at a glance.
    const int cell = std::max(1, std::max(buffer.width, buffer.height) / 4);
    // A 64 x 32 buffer has cells of 16 pixels, so four across and two down. With both edges under
    // four pixels the division gives 0, and the lower bound of 1 keeps x / cell defined.
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x)
            buffer.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer.width) +
                          static_cast<std::size_t>(x)] =
                ((x / cell + y / cell) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
    buffer.referenceWidth = PLACEHOLDER_SIZE;
    buffer.referenceHeight = PLACEHOLDER_SIZE;
    buffer.source = std::move(source);
    // SvgTextureCache::Insert copies this flag for a path new to it, so that Get draws other sizes
    // as checkers without trying the file.
    buffer.placeholder = true;
    return buffer;
}

PixelBuffer SvgRasterizer::Unreadable(const std::string& path, int width, int height,
                                      const std::string& why) {
    Log::Warning("SvgRasterizer: '" + path + "': " + why + "; drawing a placeholder");
    return Placeholder(width, height, path);
}

PixelBuffer SvgRasterizer::Blank(const std::string& path, int width, int height, SizeF reference) {
    PixelBuffer buffer;
    buffer.width = std::clamp(width, 1, MAX_EDGE);
    buffer.height = std::clamp(height, 1, MAX_EDGE);
    buffer.referenceWidth = reference.width;
    buffer.referenceHeight = reference.height;
    buffer.source = path;
    // Sized from the clamped edges, not the arguments: a request for 0 x 20000 gives 1 x 8192
    // pixels, all zero and so transparent.
    buffer.pixels.resize(static_cast<std::size_t>(buffer.width) *
                         static_cast<std::size_t>(buffer.height));
    return buffer;
}

Texture SvgRasterizer::Upload(RenderDevice& device, const PixelBuffer& buffer) {
    return device.Upload(buffer);
}

}  // namespace engine
