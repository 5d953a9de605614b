// Room 068: a part of the picture, lying in the box. A tap sends it flying to its place in the
// frame, turning as it goes; once there it stays.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine
class Level068Controller;

class Level068PuzzlePart : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level068PuzzlePart, engine::Behaviour)

public:
    static constexpr float FLIGHT_TIME = 1.0f;
    static constexpr float HELP_DELAY = 1.1f;

    engine::Vec3 destinationPosition;  // local position of its place in the frame
    float destinationRotation = 0;     // ... and its turn there, degrees
    engine::Ref<Level068Controller> controller;
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Ref<engine::Transform> _transform;
    bool _placed = false;  // arrived in its place

    bool Placed() const { return _placed; }
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Arrive();
};
