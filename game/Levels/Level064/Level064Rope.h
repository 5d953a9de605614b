// Room 064: the rope hanging from the ceiling pulley. Dragged down or up it runs between its
// stops, and the mirror on the same line travels 1.3 times as far the same way.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class Level064Rope : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
    KH_COMPONENT(Level064Rope, engine::Behaviour)

public:
    static constexpr float MIN_HEIGHT = 1.14f;      // the rope's lowest local y
    static constexpr float MAX_HEIGHT = 3.727069f;  // ... and highest
    static constexpr float MIRROR_RATIO = 1.3f;     // the mirror's travel per unit of rope

    engine::Vec3 tapPosition;            // the touch's world point at the press
    engine::Vec3 initialPosition;        // the rope's local position at the press
    engine::Vec3 initialMirrorPosition;  // the mirror's local position at the press
    engine::Ref<engine::Transform> mirror;
    // How far the mirror must stand from where the room began for the walkthrough to go on to the
    // next frame when the rope is let go (the mirror then no longer covers what hides behind it).
    float helpMirrorMove = 1;

    // The rope's height after the finger moved `dy` from a press with the rope at `startHeight`.
    static float RopeHeight(float startHeight, float dy);
    // The mirror's height for the rope at `ropeHeight`, from a press with rope and mirror at
    // `ropeStart` and `mirrorStart`.
    static float MirrorHeight(float mirrorStart, float ropeStart, float ropeHeight);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Vec3 TouchPoint(const engine::PointerEventData& eventData) const;

    float _mirrorStartHeight = 0;  // where the mirror hung when the room began
    engine::Ref<engine::Camera> _camera;
};
