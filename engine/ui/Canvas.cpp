/*
 * Finds the canvas an element belongs to by walking up its transform parents, and keeps a root
 * screen canvas in front of its camera. FitToCamera sizes the rectangle in canvas units, copies
 * the camera's placement, then scales those units down to world units. Nested canvases share the
 * root's camera and are not fitted themselves. Enabling a canvas registers it with the scene's
 * UiSystem, and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ComponentQuery.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

KH_REGISTER(Canvas) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("worldCamera", &Canvas::worldCamera);
    type.Field("planeDistance", &Canvas::planeDistance);
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

Canvas* Canvas::Of(const GameObject& element) {
    for (const Transform* t = element.transform(); t; t = t->parent())
        if (auto* c = FindComponent<Canvas>(*t->gameObject())) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform()->parent();
    return !p || !Of(*p->gameObject());
}

Canvas* Canvas::rootCanvas() const {
    // The walk does not stop at the first match: each higher canvas replaces the last, so the
    // topmost wins, or this one if none is above.
    const Canvas* root = this;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = FindComponent<Canvas>(*t->gameObject())) root = c;
    return const_cast<Canvas*>(root);
}

Camera* Canvas::camera() const {
    const Canvas* root = rootCanvas();
    if (Camera* c = root->worldCamera.get()) return c;
    return Camera::main(scene());
}

void Canvas::FitToCamera() {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera || !isRootCanvas()) return;
    auto* rt = FindComponent<RectTransform>(*gameObject());
    Camera* cam = camera();
    if (!rt || !cam) {
        Log::WarningOnce("canvas \"" + transform()->path() + "\" " +
                         (rt ? "has no camera to follow" : "has no RectTransform") +
                         ": it stays where it is");
        return;
    }
    // orthographicSize is half the view's height: 4 gives 2 * 4 * 100 = 800 units, and an aspect
    // of 1.5 makes the width 1200.
    const float height = 2 * cam->orthographicSize * UNITS_PER_WORLD_UNIT;
    const Vec2 size{height * cam->aspect(), height};
    if (rt->pivot() != Vec2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    // Between split anchors sizeDelta is relative to the parent's size; only when they coincide is
    // it the size itself.
    if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);

    const Transform* camT = cam->transform();
    Transform* t = transform();
    const Quaternion rot = camT->rotation();
    const Vec3 position = camT->position() + rot.Rotate({0, 0, planeDistance});
    if (Vec3::Distance(t->position(), position) > 1e-6f) t->SetPosition(position);
    if (camT->eulerAngles() != t->eulerAngles()) t->SetRotation(rot);
    const float scale = 1 / UNITS_PER_WORLD_UNIT;
    const Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    // Dividing by the parent's scale cancels it: under a parent scaled by 2, x becomes 0.01 / 2 =
    // 0.005. A zero parent scale is left out of the division.
    const Vec3 local{div(scale, parentScale.x), div(scale, parentScale.y), div(1, parentScale.z)};
    if (t->localScale() != local) t->SetLocalScale(local);
}

void Canvas::OnEnable() {
    scene().System<UiSystem>().Register(this);
}

void Canvas::OnDisable() {
    if (auto* ui = scene().FindSystem<UiSystem>()) ui->Unregister(this);
}

}  // namespace engine
