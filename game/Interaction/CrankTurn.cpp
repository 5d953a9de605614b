/*
 * Reads the finger's direction from a crank's centre, and turns the crank by the change of that
 * direction since the press. Nothing is stored here: the caller keeps the start and tap angles
 * between steps.
 */
#include "game/Interaction/CrankTurn.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

float CrankTurn::FingerAngle(const engine::Component& crank, engine::Vec2 screenPoint,
                             engine::Vec3& offset) {
    const engine::Camera* camera = engine::Camera::main(crank.scene());
    // Without a main camera the result is 0 and `offset` stays as the caller left it.
    if (!camera) return 0;
    const engine::Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const engine::Vec3 centre = crank.transform()->position();
    offset = {world.x - centre.x, world.y - centre.y, 0};
    constexpr float DEGREES = 180.0f / 3.14159265358979f;
    return std::atan2(offset.y, offset.x) * DEGREES + 180;
}

std::optional<float> CrankTurn::Turn(engine::Transform& crank, float startAngle, float angle,
                                     float tapAngle) {
    const float before = engine::Mathf::Repeat360(crank.localEulerAngles().z);
    crank.SetLocalEulerAngles({0, 0, startAngle + angle - tapAngle});
    const float after = engine::Mathf::Repeat360(crank.localEulerAngles().z);
    // From 350 to 10 the difference is 340, past 270, so no value is returned, though the crank
    // has already turned.
    if (std::abs(before - after) >= WRAP) return std::nullopt;
    return after - before;
}
