/*
 * Implements the longer rotation and matrix operations. Euler and ToEuler share one axis order,
 * and TRS spells out the same rotation as Rotate in matrix form, so a change of convention has to
 * reach all of them. The formulas expect quaternions of unit length.
 */
#include "engine/core/Math.h"

namespace engine {

Vec3 Quaternion::Rotate(Vec3 v) const {
    // v' = q v q*, expanded.
    const float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z),
                tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
            v.z + w * tz + (x * ty - y * tx)};
}

Quaternion Quaternion::Euler(Vec3 d) {
    // Builds the turn about one axis from half the angle: 90 degrees about z gives z and w of
    // about 0.707 each.
    auto axis = [](float deg, int which) {
        const float h = deg * DEG2RAD * 0.5f;
        Quaternion q{0, 0, 0, std::cos(h)};
        (which == 0 ? q.x : which == 1 ? q.y : q.z) = std::sin(h);
        return q;
    };
    // Rotation applied z, then x, then y.
    return axis(d.y, 1) * axis(d.x, 0) * axis(d.z, 2);
}

Vec3 Quaternion::ToEuler() const {
    // Inverse of Euler() for the y * x * z order.
    const float sinX = 2 * (w * x - y * z);
    float ex, ey, ez;
    // Near x = 90 or -90 degrees the y and z turns act about the same axis and cannot be told
    // apart. z is set to 0 and y takes the whole remaining turn. The limit also keeps asin away
    // from arguments that rounding pushed past 1.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * RAD2DEG;
        ez = 0;
        ey = -ey;
    } else {
        ex = std::asin(sinX) * RAD2DEG;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * RAD2DEG;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * RAD2DEG;
    }
    return {Mathf::Repeat360(ex), Mathf::Repeat360(ey), Mathf::Repeat360(ez)};
}

Mat4 Mat4::TRS(Vec3 t, const Quaternion& q, Vec3 s) {
    // Starts as the identity, which supplies the last row 0 0 0 1. Each column of the rotation is
    // multiplied by one scale component, so a point is scaled first, then rotated, then moved.
    Mat4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// The product applies o first and this matrix second. Summing into a separate result leaves both
// operands intact.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
            r.at(row, c) = sum;
        }
    return r;
}

Mat4 Mat4::InverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // Keeps the sign but holds the determinant away from zero, so the division below is defined
    // even for a scale of 0.
    if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;  // degenerate (scale 0)
    const float inv = 1.0f / det;
    r.at(0, 0) = A * inv;
    r.at(0, 1) = -(b * i - c * h) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv;
    r.at(2, 1) = -(a * h - b * g) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    // Undoing p' = M p + t gives p = M⁻¹ p' - M⁻¹ t, so the 3x3 part of r must be complete here. A
    // scale of 2 with a translation of 6 inverts to a scale of 0.5 and a translation of -3.
    const Vec3 t = Translation();
    const Vec3 it = r.MultiplyVector(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

}  // namespace engine
