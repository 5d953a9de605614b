// Pixels made off the render thread (an SVG rasterised on a worker), waiting to be uploaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Premultiplied ARGB32 in cairo's layout: one native-endian 0xAARRGGBB word per pixel, rows
// packed without padding.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // Size of the picture at reference scale (an SVG's intrinsic size), in px; sliced borders
    // and layout are measured in it whatever size the pixels were made at.
    float referenceWidth = 0, referenceHeight = 0;
    std::string source;        // the file it came from, for log lines
    bool placeholder = false;  // the source was missing or broken
    // Every pixel is fully opaque (MarkOpaque found so): drawn over the whole screen, it hides
    // everything drawn before it.
    bool opaque = false;

    bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    void MarkOpaque() {
        opaque = !Empty();
        for (std::uint32_t p : pixels)
            if ((p >> 24) != 0xFF) {
                opaque = false;
                return;
            }
    }
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

}  // namespace engine
