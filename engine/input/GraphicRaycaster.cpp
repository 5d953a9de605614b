/*
 * Turns the interface hits under the pointer into raycast results. The root canvas above the
 * raycaster narrows the test, supplies the camera and gives the priority; without one, the scene's
 * main camera and priority 0 stand in.
 */
#include "engine/input/GraphicRaycaster.h"

#include "engine/core/Scene.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

KH_REGISTER(GraphicRaycaster) {}

Canvas* GraphicRaycaster::targetCanvas() const {
    Canvas* c = Canvas::Of(*gameObject());
    return c ? c->rootCanvas() : nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
    // A canvas's camera is returned as it is, even when null; the main camera is used only when
    // there is no canvas.
    if (const Canvas* c = targetCanvas()) return c->camera();
    return Camera::main(scene());
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = targetCanvas();
    return c ? c->sortingOrder : 0;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& resultAppendList) {
    const Canvas* only = targetCanvas();
    int index = 0;
    for (const UiRaycastHit& hit : RaycastUi(scene(), eventData.position)) {
        if (only && hit.canvas != only) continue;
        RaycastResult r;
        r.gameObject = hit.gameObject;
        r.module = this;
        r.depth = hit.depth;
        r.sortingOrder = hit.canvas ? hit.canvas->sortingOrder : 0;
        r.distance = hit.canvas ? hit.canvas->planeDistance : 0;
        // Counts kept hits only, so if the first of three hits is filtered out, the others get 0
        // and 1.
        r.index = static_cast<float>(index++);
        r.worldPosition = hit.worldPosition;
        r.worldNormal = {0, 0, -1};
        r.screenPosition = eventData.position;
        resultAppendList.push_back(r);
    }
}

}  // namespace engine
