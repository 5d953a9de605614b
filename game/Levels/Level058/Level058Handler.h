// Room 058: the lever inside the power box. It follows the finger up and down its slot; pulled
// all the way down, it locks there and the door opens.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class Level058Handler : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler {
    KH_COMPONENT(Level058Handler, engine::Behaviour)

public:
    engine::Vec2 yLimits;  // x: the upper local y (where it rests), y: the lower one

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& eventData) const;

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _tapPosition;      // the press, in world coordinates
    engine::Vec3 _initialPosition;  // the lever's local position at the press
};
