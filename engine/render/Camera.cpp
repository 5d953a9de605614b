/*
 * Builds the mapping from world to pixels for an orthographic view and derives the other world
 * conversions from it. worldToScreenMatrix joins the view matrix, replaced or computed from the
 * transform, with a scale taken from the size, aspect and pixel size. Points, their inverses and
 * ViewRect all go through it, so an override of the aspect or view matrix reaches them all. No
 * matrix computed here is cached, so a moved camera takes effect on the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

KH_REGISTER(Camera) {
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::main(Scene& scene) {
    for (GameObject* o : scene.FindGameObjectsWithTag(MAIN_CAMERA_TAG))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel, so that aspect() and the viewport conversions never divide by zero.
    _pixelWidth = std::max(1, width);
    _pixelHeight = std::max(1, height);
}

float Camera::aspect() const {
    return _aspect ? *_aspect : static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight);
}

void Camera::SetAspect(float value) {
    // Written as a negation so that NaN is refused too; the previous aspect stays in force.
    if (!(value > 0)) {
        Log::Error("camera \"" + transform()->path() + "\": aspect must be positive, not " +
                   std::to_string(value));
        return;
    }
    _aspect = value;
}

Mat4 Camera::worldToCameraMatrix() const {
    if (_worldToCamera) return *_worldToCamera;
    const Transform* t = transform();
    Mat4 view = Mat4::TRS(t->position(), t->rotation(), Vec3::One()).InverseAffine();
    // Negates the z output row. For an unrotated camera at z = -10, a point at z = 0 gets 10 from
    // the inverse and -10 here; worldToScreenMatrix turns it back into a distance of 10.
    for (int col = 0; col < 4; ++col) view.at(2, col) = -view.at(2, col);
    return view;
}

Mat4 Camera::worldToScreenMatrix() const {
    // Camera space -> pixels: x from -size*aspect..size*aspect, y from -size..size, z negated.
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Mat4 toScreen;
    // With the defaults, 720 by 1280 and size 4, halfW is 2.25 and both axes get 160 pixels per
    // unit; x = 2.25 lands on 360 + 360 = 720, the right edge.
    toScreen.at(0, 0) = static_cast<float>(_pixelWidth) / (2 * halfW);
    toScreen.at(0, 3) = static_cast<float>(_pixelWidth) * 0.5f;
    toScreen.at(1, 1) = static_cast<float>(_pixelHeight) / (2 * halfH);
    toScreen.at(1, 3) = static_cast<float>(_pixelHeight) * 0.5f;
    toScreen.at(2, 2) = -1;
    return toScreen * worldToCameraMatrix();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return worldToScreenMatrix().MultiplyPoint(world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return worldToScreenMatrix().InverseAffine().MultiplyPoint(screen);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    return {s.x / static_cast<float>(_pixelWidth), s.y / static_cast<float>(_pixelHeight), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * static_cast<float>(_pixelWidth), v.y * static_cast<float>(_pixelHeight), v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Rect Camera::ViewRect() const {
    const Mat4 toWorld = worldToScreenMatrix().InverseAffine();
    const float w = static_cast<float>(_pixelWidth), h = static_cast<float>(_pixelHeight);
    // The corners are taken at distance 0, in the camera's own plane.
    const Vec3 c[4] = {toWorld.MultiplyPoint({0, 0, 0}), toWorld.MultiplyPoint({w, 0, 0}),
                       toWorld.MultiplyPoint({w, h, 0}), toWorld.MultiplyPoint({0, h, 0})};
    return Rect::Enclosing(std::begin(c), std::end(c));
}

}  // namespace engine
