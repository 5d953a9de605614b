// Hit-tests the world: the 2D colliders under the pointer as its camera shows them, in drawing
// order, the topmost first: a higher sorting layer, then a higher sorting order (of the
// renderer on the collider's object; none counts as the default layer, order 0), then the
// nearer z, then the later object in the hierarchy.
#pragma once

#include "engine/core/Object.h"
#include "engine/input/BaseRaycaster.h"

namespace engine {

class Physics2DRaycaster : public BaseRaycaster {
    KH_COMPONENT(Physics2DRaycaster, BaseRaycaster)

public:
    // Layers it hits (bit n: layer n), within what the camera shows.
    int eventMask = -1;
    // The camera it looks through; null: a camera on its own object, else the main camera.
    Ref<Camera> camera;

    void Raycast(const PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
};

}  // namespace engine
