// Turns SVG files into premultiplied pixels: with librsvg and cairo on the desktop
// (SvgRasterizer.cpp), with the browser's canvas in the page (emscripten/BrowserSvgRasterizer.cpp);
// what both share is in SvgRasterizerShared.cpp. On the desktop everything here is thread-safe,
// so sprites can be rasterised on a worker and only uploaded on the render thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/sdl/PixelBuffer.h"
#include "engine/render/sdl/RenderTypes.h"
#include "engine/render/sdl/Texture.h"

namespace engine {

class RenderDevice;

class SvgRasterizer {
public:
    // Pixel edges beyond which a request is clamped: no sprite needs more, and a typo must not
    // allocate gigabytes.
    static constexpr int MAX_EDGE = 8192;
    // The reference size of a picture whose file cannot be read: one world unit.
    static constexpr float PLACEHOLDER_SIZE = 100.0f;

    // The picture's intrinsic size in px (100 px per world unit): its width and height, or its
    // viewBox when those are missing. None, with the reason in `error`, when unreadable.
    static std::optional<SizeF> IntrinsicSize(const std::string& path,
                                              std::string* error = nullptr);

    // The whole picture stretched to exactly width x height pixels. A missing or broken file is
    // logged with its path and gives a magenta-and-black checker instead.
    static PixelBuffer RasterizeSvg(const std::string& path, int width, int height);
    // The same from the file's bytes already read (`path` names it in messages and resolves
    // what the picture links to), so what was read is exactly what is drawn. A large picture is
    // drawn in horizontal bands on several threads (`bands` 0 picks for its size and the
    // machine), pixel for pixel the same as in one.
    static PixelBuffer RasterizeSvgData(std::string_view svg, const std::string& path, int width,
                                        int height, int bands = 0);

    // This build's rasteriser and the libraries under it: pixels made by another version may
    // differ, so cached pictures are keyed by it.
    static const std::string& Version();

    // The file's bytes; false when it cannot be read or is larger than any picture needs.
    static bool ReadFile(const std::string& path, std::string& text);

    // The checker drawn in place of a picture that cannot be read.
    static PixelBuffer Placeholder(int width, int height, std::string source = {});
    // The checker for `path`, with why it could not be drawn logged.
    static PixelBuffer Unreadable(const std::string& path, int width, int height,
                                  const std::string& why);
    // A transparent buffer of width x height (clamped) for `path`, to draw the picture into.
    static PixelBuffer Blank(const std::string& path, int width, int height, SizeF reference);

    // Render thread only: the same as RenderDevice::Upload.
    static Texture Upload(RenderDevice& device, const PixelBuffer& buffer);
};

}  // namespace engine
