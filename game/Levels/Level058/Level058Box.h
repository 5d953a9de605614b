// Room 058: the wooden crate on the floor by the door. It slides sideways along the floor
// within its limits; a tap (a press let go where it was pressed) opens it and shows the roll of
// insulating tape inside, and from then on a tap opens nothing. While it is open it stays put
// until the tape has been taken out. In help mode the crate is first slid to its left end,
// then opened, and once the tape is out slid back to its right end.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class Level058Box : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
    KH_COMPONENT(Level058Box, engine::Behaviour)

public:
    static constexpr float END_MARGIN = 0.1f;  // this near an end counts as at it (help mode)
    static constexpr float TAP_SLACK = 0.05f;  // moved less than this, a release is a tap

    engine::Ref<engine::GameObject> openedSprite;  // the crate with its lid off; hidden at start
    engine::Ref<engine::GameObject> iso;           // the tape inside; hidden at start
    engine::Vec2 xLimits;                          // (leftmost, rightmost) local x

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    bool Opened() const { return _boxOpened; }

protected:
    void Start() override;

private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& eventData) const;
    void Release();
    void SetTakesTouches(bool on);

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _tapPosition;      // the press, in world coordinates
    engine::Vec3 _initialPosition;  // the crate's local position at the press
    bool _canDrag = true;
    bool _boxOpened = false;
};
