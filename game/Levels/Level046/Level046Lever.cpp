/*
 * Turns a finger's drag into a lean of the lever and, on release, into one platform move. The
 * press stores a world point, each drag sets the rotation afresh from the horizontal distance to
 * it, and the release reads the lean back from the transform, so the rotation itself is the only
 * record of how far the lever went. A drag therefore needs a press before it to measure from.
 */
#include "game/Levels/Level046/Level046Lever.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level046/Level046Platform.h"

KH_REGISTER(Level046Lever) {
    type.Field("_camera", &Level046Lever::_camera);
    type.Field("initialPosition", &Level046Lever::initialPosition);
    type.Field("dragPosition", &Level046Lever::dragPosition);
    type.Field("leftLeverDirection", &Level046Lever::leftLeverDirection);
    type.Field("rightLeverDirection", &Level046Lever::rightLeverDirection);
    type.Field("platform", &Level046Lever::platform);
}

Level046Lever::Lean Level046Lever::LeanOf(float z) {
    // fmod keeps the sign, so a negative turn is lifted into 0..360: -12.8 becomes 347.2, a right
    // lean, while 372.8 becomes 12.8, a left one.
    z = std::fmod(z, 360.f);
    if (z < 0) z += 360;
    if (z > DEAD_ZONE && z < 180) return Lean::LEFT;
    if (z > 180 && z < 360 - DEAD_ZONE) return Lean::RIGHT;
    return Lean::NONE;
}

float Level046Lever::Tilt(float pressX, float fingerX) {
    // A finger left of the press gives a positive angle: pressed at 0 and dragged to -0.5 it is 8
    // degrees. The limit is reached at 25 / 16 = 1.5625 units.
    return std::clamp((pressX - fingerX) * DEGREES_PER_UNIT, -MAX_LEAN, MAX_LEAN);
}

void Level046Lever::Awake() {
    if (engine::Camera* camera = engine::Camera::main(scene()))
        _camera = engine::Ref<engine::Camera>(camera);
}

engine::Vec2 Level046Lever::WorldPoint(engine::Vec2 screenPoint) {
    // The room can be made before the main scene's camera is on: look again on the first press.
    if (!_camera)
        if (engine::Camera* camera = engine::Camera::main(scene()))
            _camera = engine::Ref<engine::Camera>(camera);
    engine::Camera* camera = _camera.get();
    // With no camera every point is the origin, so the drag's tilt comes out as 0.
    if (!camera) return {};
    const engine::Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return {world.x, world.y};
}

void Level046Lever::OnPointerDown(engine::PointerEventData& eventData) {
    initialPosition = WorldPoint(eventData.position);
    dragPosition = initialPosition;
}

void Level046Lever::OnDrag(engine::PointerEventData& eventData) {
    dragPosition = WorldPoint(eventData.position);
    transform()->SetLocalEulerAngles({0, 0, Tilt(initialPosition.x, dragPosition.x)});
}

void Level046Lever::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    const Lean lean = LeanOf(transform()->localEulerAngles().z);
    // A lever barely touched springs back silently; one pushed over steers and clunks.
    if (lean != Lean::NONE) {
        if (Level046Platform* p = Room::Required(*this, platform, "platform"))
            p->Move(lean == Lean::LEFT ? leftLeverDirection : rightLeverDirection);
        Room::PlaySound("Lever");
    }
    engine::tween::LocalRotate(transform(), {0, 0, 0}, RETURN_TIME);
}
