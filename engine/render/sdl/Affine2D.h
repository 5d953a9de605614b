// A 2D affine map (rotation, non-uniform scale, shear, translation) from a drawable's own
// coordinates to screen pixels; world matrices of the scene are converted to it for drawing.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>

namespace engine {

struct Point2F {
    float x = 0, y = 0;
    constexpr bool operator==(const Point2F&) const = default;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty): (a, b) is the image of the x axis, (c, d) of
// the y axis — the same layout as cairo's and SVG's matrix(a b c d e f).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine2D Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Shear: x' = x + shx*y, y' = y + shy*x.
    static constexpr Affine2D Shear(float shx, float shy) { return {1, shy, shx, 1, 0, 0}; }
    // The standard rotation matrix. Screen pixels have y pointing down, so a positive angle
    // turns clockwise as seen; a y-up world turns counter-clockwise and is flipped by its camera.
    static Affine2D Rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // (*this * o) applies o first, then *this — like matrix multiplication.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Point2F Apply(float x, float y) const {
        return {a * x + c * y + tx, b * x + d * y + ty};
    }
    constexpr Point2F Apply(Point2F p) const { return Apply(p.x, p.y); }
    // Applies only the linear part: for directions and sizes.
    constexpr Point2F ApplyVector(float x, float y) const { return {a * x + c * y, b * x + d * y}; }

    constexpr float Determinant() const { return a * d - b * c; }
    // None when the map collapses the plane onto a line or a point.
    std::optional<Affine2D> Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return std::nullopt;
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // How long the unit x and y axes become: the pixel size a unit-quad sprite needs.
    float ScaleX() const { return std::hypot(a, b); }
    float ScaleY() const { return std::hypot(c, d); }

    constexpr bool operator==(const Affine2D&) const = default;
};

}  // namespace engine
