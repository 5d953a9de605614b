// Hit-tests the interface: the touch-target graphics under the pointer, topmost first. On an
// object with a canvas (or under one) it tests that canvas's tree only; elsewhere every canvas
// of the scene. Interface hits come before every hit in the world.
#pragma once

#include "engine/input/BaseRaycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
    KH_COMPONENT(GraphicRaycaster, BaseRaycaster)

public:
    void Raycast(const PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    // The root canvas's sorting order: canvases drawn later are hit first.
    int sortOrderPriority() const override;

    // The root canvas it tests, or null when it tests every canvas.
    Canvas* targetCanvas() const;
};

}  // namespace engine
