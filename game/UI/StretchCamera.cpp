#include "game/UI/StretchCamera.h"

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
    const float a = camera->aspect();
    const float c = ClampedAspect(a);
    camera->SetAspect(c);
    if (_guiAspectFitter)
        _guiAspectFitter->SetAspectRatio(c);
    else
        engine::Log::WarningOnce("StretchCamera " + transform()->path() +
                                 ": _guiAspectFitter is not set; the interface keeps its shape");
    engine::Mat4 view = camera->worldToCameraMatrix();
    view.at(1, 1) *= VerticalScale(a);
    camera->SetWorldToCameraMatrix(view);
    _fittedWidth = camera->pixelWidth();
    _fittedHeight = camera->pixelHeight();
}
