/*
 * Keeps the lens's angle as a whole number of twelfths, taken from its rotation at the start and
 * again at each release. The base class does the turning; the hooks here stop a running snap on a
 * press and start a new one on release.
 */
#include "game/Levels/Level097/Level097Lens.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level097Lens) {
    type.Field("_angle", &Level097Lens::_angle);
    type.Field("_collider", &Level097Lens::_collider);
}

int32_t Level097Lens::Twelfth(float angle) {
    return static_cast<int32_t>(std::nearbyint(angle / STEP_DEGREES));
}

void Level097Lens::OnStart() {
    _angle = Twelfth(Rotation());
    _collider = GetComponent<engine::Collider2D>();
}

void Level097Lens::TurnOff() {
    if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
}

void Level097Lens::OnPointerDownEvent() {
    // A snap still running stops where it is, the angle the drag starts from.
    engine::KillTweens(transform());
    Room::PlaySound("Button");
}

void Level097Lens::OnPointerUpEvent() {
    // Stored before the snap runs, so the plate's test sees the final twelfth at once. Let go at
    // 100 degrees, 3.33 rounds to 3 and the lens turns back to 90.
    _angle = Twelfth(Rotation());
    const engine::Vec3 euler = transform()->localEulerAngles();
    engine::tween::LocalRotate(transform(), {euler.x, euler.y, STEP_DEGREES * _angle}, SNAP_TIME);
    Room::PlaySound("Dig");
    Room::AdvanceHelp(HELP_DELAY);
}
