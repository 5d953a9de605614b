// Turning an object about the screen axis by dragging a finger around its centre, optionally in
// one sense only and optionally inside an angular window around limitZeroAngle. Rooms derive
// from it and react in the hooks; the pointer handlers themselves are final.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/Camera.h"
#include "engine/render/NamedEnum.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace Extra::Behaviours {

class ExtraRotateBehaviour : public CacheBehaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IDragHandler {
    KH_COMPONENT(ExtraRotateBehaviour, CacheBehaviour)

public:
    enum class Direction { Any = 0, Clockwise = 1, Counterclockwise = 2 };

    // A finger that jumps this far from the object's rotation in one step (across the centre)
    // is ignored.
    static constexpr float MAX_STEP_DEGREES = 60;
    // Turns of more than this since the last tick move the tick angle on.
    static constexpr float TICK_DEGREES = 20;

    Direction direction = Direction::Any;
    bool limitRotation = false;
    float limitMin = 0;  // signed offsets from limitZeroAngle
    float limitMax = 0;
    float limitZeroAngle = 0;
    std::string onRotateSound;
    std::string onTickSound;
    bool playTickSound = false;

    // Into [0, 360]: floored modulo, then clamped.
    static float Normalize(float angle);
    // From `from` to `to`, the short way: in (-180, 180].
    static float DeltaAngle(float from, float to);
    // `angle` held inside [zeroAngle + min, zeroAngle + max], the result in [0, 360].
    static float ClampRotation(float angle, float min, float max, float zeroAngle);

    float NormalizeAngle(float angle) const { return Normalize(angle); }
    // Direction from the finger (a screen point) to the object's centre, in [-180, 180].
    float GetAngle(engine::Vec2 eventScreenPosition) const;
    // The object's rotation as a signed offset from limitZeroAngle, in [-180, 180].
    float GetNormalizedAngle() const;
    // The object's rotation about the screen axis, in [0, 360).
    float Rotation() const;

    void OnPointerDown(engine::PointerEventData& eventData) final;
    void OnPointerUp(engine::PointerEventData& eventData) final;
    void OnDrag(engine::PointerEventData& eventData) final;

protected:
    ExtraRotateBehaviour() = default;  // rooms derive from it

    // Take the camera and follow the tick angle; closed, so a room cannot forget them. The
    // room's own steps go in OnStart and OnUpdate.
    void Start() final;
    void OnDisable() override {}
    void Update() final;
    virtual void OnStart() {}
    // Every frame, after the tick angle has moved on.
    virtual void OnUpdate() {}

    virtual void OnPointerDownEvent() {}
    virtual void OnPointerUpEvent() {}
    virtual void OnRotateEvent() {}

    engine::Ref<engine::Camera> _camera;
    float _startAngle = 0;
    float _pointerDownAngle = 0;
    float _pointerDragAngle = 0;
    float _previousAngle = 0;
    float _lastTickAngle = 0;

private:
    engine::Camera* EventCamera() const;
};

}  // namespace Extra::Behaviours

// Templates name the values ("Clockwise") or give their numbers.
namespace engine {
KH_NAMED_ENUM(::Extra::Behaviours::ExtraRotateBehaviour::Direction, "Any", "Clockwise",
              "Counterclockwise")
}  // namespace engine
