// A hit tester the event system asks for the objects under a pointer: the interface raycaster
// for widgets, the 2D physics raycaster for colliders, or any other. It takes part while it is
// active and enabled; subclasses that override OnEnable or OnDisable call these versions.
#pragma once

#include <climits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/RaycastResult.h"

namespace engine {

class Camera;
class PointerEventData;
class EventSystem;

class BaseRaycaster : public Behaviour {
    KH_COMPONENT(BaseRaycaster, Behaviour)

public:
    // Appends the objects under eventData.position (screen pixels); the event system sorts them.
    virtual void Raycast(const PointerEventData& eventData,
                         std::vector<RaycastResult>& resultAppendList) = 0;

    // The camera whose view this raycaster tests (null when it tests the screen directly).
    virtual Camera* eventCamera() const { return nullptr; }
    // Between raycasters, hits of the one with the higher priority come first: the interface
    // over the room. Within equal priorities the hits' own drawing order decides.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
