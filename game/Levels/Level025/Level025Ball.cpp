/*
 * Moves a ball along local x by how far the pointer has travelled since the press. The press
 * stores two starting points, the pointer's and the ball's, and each drag step works from them;
 * the release snaps the ball to a place and then asks the controller to check the rails.
 */
#include "game/Levels/Level025/Level025Ball.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "game/Core/Room.h"
#include "game/Levels/Level025/Level025Controller.h"

KH_REGISTER(Level025Ball) {
    type.Field("tapPosition", &Level025Ball::tapPosition);
    type.Field("defaultPosition", &Level025Ball::defaultPosition);
    type.Field("tmpPosition", &Level025Ball::tmpPosition);
    type.Field("leftBounce", &Level025Ball::leftBounce);
    type.Field("rightBounce", &Level025Ball::rightBounce);
    type.Field("targetPosition", &Level025Ball::targetPosition);
    type.Field("controller", &Level025Ball::controller);
}

engine::Vec3 Level025Ball::WorldPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    // With no main camera, press and drag both map to the origin, so the offset is 0 and the ball
    // stays put.
    if (!camera) return {};
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

void Level025Ball::OnPointerDown(engine::PointerEventData& eventData) {
    tapPosition = WorldPoint(eventData);
    defaultPosition = transform()->localPosition();
}

void Level025Ball::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("WindUp");
}

void Level025Ball::OnDrag(engine::PointerEventData& eventData) {
    // Starting from the press position each time keeps y and z fixed and stops offsets from adding
    // up between drag steps.
    tmpPosition = defaultPosition;
    tmpPosition.x = Limit(defaultPosition.x + (WorldPoint(eventData).x - tapPosition.x), leftBounce,
                          rightBounce);
    transform()->SetLocalPosition(tmpPosition);
}

void Level025Ball::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    engine::Vec3 place = transform()->localPosition();
    place.x = SnapPlace(place.x, leftBounce, rightBounce);
    transform()->SetLocalPosition(place);
    // Check reads the ball's local position through Valid(), so the snap has to come first.
    if (auto* rails = Room::Required(*this, controller, "controller")) rails->Check();
    Room::AdvanceHelp();
}

bool Level025Ball::Valid() const {
    return std::fabs(targetPosition - transform()->localPosition().x) <= IN_PLACE_DISTANCE;
}

float Level025Ball::SnapPlace(float x, float left, float right) {
    // With stops at -1.2 and 0.8 the borders are -0.6 and 0.4: -0.7 gives -1.2, -0.5 gives 0 and
    // 0.41 gives 0.8.
    if (x <= left * 0.5f) return left;
    if (x > right * 0.5f) return right;
    return 0;
}

float Level025Ball::Limit(float x, float left, float right) {
    // std::clamp requires a lower bound no greater than the upper one, which the max ensures.
    return std::clamp(x, left, std::max(left, right));
}
