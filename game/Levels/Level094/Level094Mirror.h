// Room 094: a mirror on the laser panel, carried by the finger from spot to spot. Taken up, every
// beam goes off and its collider grows so that it keeps the finger; let go, it settles on the
// nearest spot and the beams are traced again. One mirror in hand at a time, none once solved.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class CircleCollider2D;
}
class Level094Controller;
class Level094Grid;

class Level094Mirror : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
    KH_COMPONENT(Level094Mirror, engine::Behaviour)

public:
    static constexpr int ROOM = 94;
    static constexpr float RADIUS = 0.28f;   // the collider at rest
    static constexpr float HELD_RADIUS = 5;  // while in hand
    static constexpr float DEPTH = -1;       // local depth on the panel
    static constexpr float HELP_DELAY = 0.3f;

    engine::Vec3 _tapPosition;       // the finger's world point at the press
    engine::Vec3 _previousPosition;  // the mirror's world point at the press; its depth is kept
    engine::Ref<Level094Grid> _grid;
    engine::Ref<Level094Controller> _controller;

    engine::Vec3 Position() const;
    engine::Vec3 PreviousPosition() const { return _previousPosition; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Snap();
    bool SpotTaken() const;  // another crystal stands on this one's socket
    void SetRadius(float radius);

    engine::Ref<engine::CircleCollider2D> _collider;
    bool _held = false;
    int _finger = -1;  // the pointer that holds it
};
