// Room 098: the handle the finger drags; the ball follows it through the maze on a joint that
// walls hold back. Let go, the handle goes back onto the ball. After a reset it stays put until
// the finger is lifted and pressed again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class Level098Pointer : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
    KH_COMPONENT(Level098Pointer, engine::Behaviour)

public:
    static constexpr int ROOM = 98;
    static constexpr float HANDLE_DEPTH = -1;  // local depth, in front of the ball

    engine::Ref<engine::GameObject> _point;  // the ball
    engine::Vec3 _tapPosition;               // the finger's world point at the press
    engine::Vec3 _previousPosition;          // the handle's world position at the press

    engine::Vec3 Position() const;
    engine::Vec3 PreviousPosition() const { return _previousPosition; }
    bool Locked() const { return _locked; }
    void SetLocked(bool locked) { _locked = locked; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    engine::Vec3 FingerInWorld(const engine::PointerEventData& eventData);

    bool _locked = false;
};
