// Pixels the game edits at run time (a dirty surface being wiped clean), shown through a sprite
// made on them. Straight-alpha RGBA, 8 bits each. Pixel (0, 0) is the lower-left one, like world
// coordinates; rows are stored top row first so the backend uploads them as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct RgbaPixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const RgbaPixel&) const = default;
};

// A block of pixels in storage order: x from the left, row from the top.
struct PixelRegion {
    int x = 0, row = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRegion&) const = default;
};

class DynamicPixels {
public:
    DynamicPixels(int width, int height, RgbaPixel fill = {});

    int width() const { return _width; }
    int height() const { return _height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    // Outside the image GetPixel reads transparent and SetPixel does nothing.
    RgbaPixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, RgbaPixel p);  // marks the pixel changed

    // Direct access for bulk edits (then call MarkChanged): 4 bytes a pixel, top row first.
    std::vector<std::uint8_t>& data() { return _data; }
    const std::vector<std::uint8_t>& data() const { return _data; }

    void MarkChanged();                                     // the whole image
    void MarkChanged(int x, int y, int width, int height);  // x, y as for SetPixel, clipped
    bool changed() const { return _dirty.has_value(); }
    // Counts changes, so that more than one consumer can tell new pixels from seen ones.
    std::uint64_t version() const { return _version; }
    // The part changed since the last call, in storage order, and clears the flag.
    std::optional<PixelRegion> TakeChanges();

private:
    size_t Offset(int x, int y) const {
        return (static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) +
                static_cast<size_t>(x)) *
               4;
    }

    int _width, _height;
    std::vector<std::uint8_t> _data;
    std::optional<PixelRegion> _dirty;
    std::uint64_t _version = 0;
};

}  // namespace engine
