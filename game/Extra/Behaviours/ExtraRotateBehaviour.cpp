/*
 * Turns an object by as much as the finger's angle around its centre has changed since the press.
 * The press stores the object's rotation and the finger's angle, and a drag works out the wanted
 * rotation from that pair instead of adding up small steps, so a refused step loses nothing. The
 * wanted rotation then passes the limit, the sense and the jump checks before it is written and
 * the room's hook runs. Angles wrap at 360, so differences go through DeltaAngle.
 */
#include "game/Extra/Behaviours/ExtraRotateBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"

namespace Extra::Behaviours {

KH_REGISTER(ExtraRotateBehaviour) {
    type.Field("direction", &ExtraRotateBehaviour::direction);
    type.Field("limitRotation", &ExtraRotateBehaviour::limitRotation);
    type.Field("limitMin", &ExtraRotateBehaviour::limitMin);
    type.Field("limitMax", &ExtraRotateBehaviour::limitMax);
    type.Field("limitZeroAngle", &ExtraRotateBehaviour::limitZeroAngle);
    type.Field("onRotateSound", &ExtraRotateBehaviour::onRotateSound);
    type.Field("onTickSound", &ExtraRotateBehaviour::onTickSound);
    type.Field("playTickSound", &ExtraRotateBehaviour::playTickSound);
}

float ExtraRotateBehaviour::Normalize(float angle) {
    // The floored modulo already brings negative angles up, so no loop of 360 steps is needed
    // (such a loop would never end for a huge negative value).
    const float wrapped = angle - std::floor(angle / 360.0f) * 360.0f;
    // Float rounding can bring a tiny negative angle to exactly 360, so callers must accept both 0
    // and 360 for the same direction.
    return std::clamp(wrapped, 0.0f, 360.0f);
}

float ExtraRotateBehaviour::DeltaAngle(float from, float to) {
    // From 350 to 10 gives 20, and from 10 to 350 gives 340, which becomes -20. A half turn stays
    // +180.
    float d = Normalize(to - from);
    if (d > 180) d -= 360;
    return d;
}

float ExtraRotateBehaviour::ClampRotation(float angle, float min, float max, float zeroAngle) {
    // Measuring from the point opposite zeroAngle puts the wrap there, away from the window. With
    // zeroAngle 90, limits -30 and 30 and angle 130: z is 270, r is 220 - 180 = 40, held to 30,
    // and the result is 480 wrapped to 120.
    const float z = zeroAngle + 180;
    float r = Normalize(angle - z) - 180;
    if (r < min)
        r = min;
    else if (r > max)
        r = max;
    return Normalize(z + r + 180);
}

engine::Camera* ExtraRotateBehaviour::EventCamera() const {
    if (engine::Camera* c = _camera.get()) return c;
    return engine::Camera::main(scene());
}

float ExtraRotateBehaviour::Rotation() const {
    return transform()->localEulerAngles().z;
}

float ExtraRotateBehaviour::GetAngle(engine::Vec2 eventScreenPosition) const {
    const engine::Camera* camera = EventCamera();
    const engine::Vec3 w =
        camera ? camera->ScreenToWorldPoint({eventScreenPosition.x, eventScreenPosition.y, 0})
               : engine::Vec3{};
    const engine::Vec3 c = transform()->position();
    // The vector runs from finger to centre, so a finger right of the centre reads 180, not 0.
    // OnDrag uses differences of these angles, where the half turn cancels out.
    return std::atan2(c.y - w.y, c.x - w.x) * engine::RAD2DEG;
}

float ExtraRotateBehaviour::GetNormalizedAngle() const {
    return Normalize(Rotation() - limitZeroAngle - 180) - 180;
}

void ExtraRotateBehaviour::Start() {
    _camera = engine::Camera::main(scene());
    _lastTickAngle = Rotation();
    OnStart();
}

void ExtraRotateBehaviour::Update() {
    if (playTickSound) {
        const float rotation = Rotation();
        // The short way round counts: from 350 to 5 is 15 degrees, so the tick angle stays.
        if (std::fabs(DeltaAngle(_lastTickAngle, rotation)) > TICK_DEGREES)
            _lastTickAngle = rotation;
    }
    OnUpdate();
}

void ExtraRotateBehaviour::OnPointerDown(engine::PointerEventData& eventData) {
    _startAngle = Rotation();
    _pointerDownAngle = _previousAngle = GetAngle(eventData.position);
    _lastTickAngle = Rotation();
    OnPointerDownEvent();
}

void ExtraRotateBehaviour::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    OnPointerUpEvent();
}

void ExtraRotateBehaviour::OnDrag(engine::PointerEventData& eventData) {
    _pointerDragAngle = GetAngle(eventData.position);
    // Object at 350 when pressed, finger gone from 10 to 30: 30 + 350 - 10 = 370, wrapped to 10.
    const float a = Normalize(_pointerDragAngle + _startAngle - _pointerDownAngle);
    const float t = limitRotation ? ClampRotation(a, limitMin, limitMax, limitZeroAngle) : a;
    const float rotation = Rotation();
    const float dCur = DeltaAngle(rotation, a);
    const float dPrev = DeltaAngle(_previousAngle, a);
    // Remembered before the checks: a refused step still follows the finger.
    _previousAngle = a;

    // Positive differences are counterclockwise. Testing dCur as well keeps the object from
    // turning back to a finger that is behind it.
    if (direction == Direction::Counterclockwise && (dPrev < 0 || dCur < 0)) return;
    if (direction == Direction::Clockwise && (dPrev > 0 || dCur > 0)) return;
    // The unclamped angle decides, so a finger far past a window edge leaves the object there.
    if (std::fabs(dCur) >= MAX_STEP_DEGREES) return;

    const engine::Vec3 euler = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({euler.x, euler.y, t});
    OnRotateEvent();
}

}  // namespace Extra::Behaviours
