// The orthographic camera: what part of the world is on screen and the conversions between
// world, viewport and screen points.
//
// Screen points are in pixels with the origin at the lower-left corner of the screen and y
// growing upwards (a platform whose mouse y grows downwards flips it: y = pixelHeight - y).
// Their z is the distance in front of the camera along its view direction. Viewport points are
// the same with the screen scaled to 0..1.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Scene;

class Camera final : public Behaviour {
    KH_COMPONENT(Camera, Behaviour)

public:
    static constexpr int DEFAULT_PIXEL_WIDTH = 720;
    static constexpr int DEFAULT_PIXEL_HEIGHT = 1280;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float orthographicSize = 4;  // half the view height in world units
    Color backgroundColor{0.08f, 0.07f, 0.09f, 1};
    int cullingMask = -1;  // bit n set: objects on layer n are drawn

    // The enabled camera on the first active object tagged "MainCamera", or null.
    static Camera* main(Scene& scene);

    // Screen size in pixels, set by the platform when the window opens or changes.
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    void SetPixelSize(int width, int height);

    // Width over height of the view: the screen's unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { _aspect.reset(); }

    // World to camera space: the inverse of the camera's placement (scale ignored), with z
    // negated so that points in front of the camera have negative z. It can be replaced (the
    // game stretches the vertical axis) until ResetWorldToCameraMatrix.
    Mat4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Mat4& m) { _worldToCamera = m; }
    void ResetWorldToCameraMatrix() { _worldToCamera.reset(); }
    Mat4 cameraToWorldMatrix() const { return worldToCameraMatrix().InverseAffine(); }
    // World to screen pixels (z: distance in front of the camera); what the backend draws with.
    Mat4 worldToScreenMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // The world rectangle on screen (its bounding box when the view is rotated).
    Rect ViewRect() const;

private:
    int _pixelWidth = DEFAULT_PIXEL_WIDTH;
    int _pixelHeight = DEFAULT_PIXEL_HEIGHT;
    std::optional<float> _aspect;
    std::optional<Mat4> _worldToCamera;
};

}  // namespace engine
