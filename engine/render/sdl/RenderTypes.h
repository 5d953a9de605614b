// Small value types of the drawing backend: colours for tints and fills, sizes and rectangles.
#pragma once

#include <concepts>
#include <cstdint>

namespace engine {

// A colour with straight (not premultiplied) alpha, components 0..1. Any colour type with
// float-like r, g, b, a members (such as the engine's Color) converts to it implicitly.
struct RenderColor {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr RenderColor() = default;
    constexpr RenderColor(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    template <class C>
    requires(!std::same_as<C, RenderColor>) && requires(const C& c) {
        static_cast<float>(c.r);
        static_cast<float>(c.g);
        static_cast<float>(c.b);
        static_cast<float>(c.a);
    }
    constexpr RenderColor(
        const C& c)  // NOLINT(google-explicit-constructor): colours convert freely
        : r(static_cast<float>(c.r)),
          g(static_cast<float>(c.g)),
          b(static_cast<float>(c.b)),
          a(static_cast<float>(c.a)) {}

    static constexpr RenderColor White() { return {1, 1, 1, 1}; }
    static constexpr RenderColor Black() { return {0, 0, 0, 1}; }
    static constexpr RenderColor FromBytes(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8,
                                           std::uint8_t a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    constexpr bool operator==(const RenderColor&) const = default;
};

// A region of a texture in normalised coordinates, (0, 0) top-left to (1, 1) bottom-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    constexpr bool operator==(const UvRect&) const = default;
};

struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

struct SizeF {
    float width = 0, height = 0;
    constexpr bool operator==(const SizeF&) const = default;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Borders of a resizable sprite, in the sprite's reference pixels: they keep their size while
// the middle stretches. All zero means a plain stretch.
struct SliceBorders {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SliceBorders&) const = default;
};

}  // namespace engine
