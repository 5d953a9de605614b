#include "game/UI/StretchCamera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"

KH_REGISTER(StretchCamera) {
    type.Field("_guiAspectFitter", &StretchCamera::_guiAspectFitter);
    type.Method("Fit", &StretchCamera::Fit);
}

float StretchCamera::ClampedAspect(float a) {
    if (a < MIN_ASPECT) return MIN_ASPECT;
    if (a > MAX_ASPECT) return MAX_ASPECT;
    return a;
}

float StretchCamera::VerticalScale(float a) {
    return a + 1 - ClampedAspect(a);
}

float StretchCamera::BannerStripHeight(float pixelWidth, float pixelHeight) {
    constexpr float BANNER_SHAPE = 50.0f / 320.0f;
    constexpr float MOST_OF_HEIGHT = 0.1f;
    return std::min(pixelWidth * BANNER_SHAPE, pixelHeight * MOST_OF_HEIGHT);
}

void StretchCamera::Awake() {
    Fit();
}

void StretchCamera::LateUpdate() {
    engine::Camera* camera = _camera.get();
    if (!camera) return;
    if (camera->pixelWidth() != _fittedWidth || camera->pixelHeight() != _fittedHeight) Fit();
}

void StretchCamera::Fit() {
    engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) {
        engine::Log::WarningOnce("StretchCamera " + transform()->path() + ": no main camera");
        return;
    }
    _camera = camera;
    // Start from the screen's own proportions and the camera's own view each time, so a second
    // fit does not compound the first.
    camera->ResetAspect();
    camera->ResetWorldToCameraMatrix();
    // The field is the screen below the banner's strip; it is fitted as a screen of its own.
    const auto width = static_cast<float>(camera->pixelWidth());
    const auto height = static_cast<float>(camera->pixelHeight());
    const float field = height - BannerStripHeight(width, height);
    const float a = width / field;
    const float c = ClampedAspect(a);
    camera->SetAspect(c);
    if (_guiAspectFitter)
        _guiAspectFitter->SetAspectRatio(c);
    else
        engine::Log::WarningOnce("StretchCamera " + transform()->path() +
                                 ": _guiAspectFitter is not set; the interface keeps its shape");
    // Vertically the view maps the field's 8 units onto the field's pixels (with the tall
    // screen's scale), its centre at the middle of the field: the strip above stays free.
    engine::Mat4 view = camera->worldToCameraMatrix();
    const float k = field / height * VerticalScale(a);
    view.at(1, 1) *= k;
    view.at(1, 3) = view.at(1, 3) * k - camera->orthographicSize * (height - field) / height;
    camera->SetWorldToCameraMatrix(view);
    _fittedWidth = camera->pixelWidth();
    _fittedHeight = camera->pixelHeight();
}
