#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    // Sizes flow down from the root, so the whole tree is laid out; it is cheap.
    RectTransform* top = rect;
    for (RectTransform* p = rect->parentRect(); p; p = p->parentRect()) top = p;
    auto& ui = rect->scene().System<UiSystem>();
    if (Canvas* canvas = Canvas::Of(*rect->gameObject())) canvas->rootCanvas()->FitToCamera();
    ui.RebuildLayout(*top);
}

}  // namespace engine
