// A plain RGBA8 image with straight alpha: screen read-backs and pixels the game edits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Stores an image as one packed byte array, four bytes to a pixel. The filling constructor sizes
// the array from width and height, and reads and writes by column and row find their bytes through
// one shared offset calculation, so the array's length has to keep matching the two dimensions.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // r, g, b, a bytes, rows top to bottom, packed

    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba8 fill = {})
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = fill.r;
            pixels[i + 1] = fill.g;
            pixels[i + 2] = fill.b;
            pixels[i + 3] = fill.a;
        }
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba8 At(int x, int y) const {
        const std::uint8_t* p = &pixels[Offset(x, y)];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Rgba8 c) {
        std::uint8_t* p = &pixels[Offset(x, y)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }

private:
    // Widens before multiplying, so a large image does not overflow int. With width 10, pixel (3,
    // 2) starts at (2 * 10 + 3) * 4 = 92.
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               4;
    }
};

}  // namespace engine
