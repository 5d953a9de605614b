/*
 * Lets a finger turn a disc and, when it is let go near upright, turns it to exactly zero before
 * the controller looks at the whole board. The same angle test serves the release here and the
 * controller's check of each disc.
 */
#include "game/Levels/Level072/Level072Circle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level072/Level072Controller.h"

KH_REGISTER(Level072Circle) {
    type.Field("controller", &Level072Circle::controller);
    type.Field("_collider", &Level072Circle::_collider);
}

// Worked through: 346 + 180 = 526 wraps to 166, less 180 gives -14, which passes. 345 gives -15
// and still passes, as the bound is inclusive.
bool Level072Circle::IsUpright(float degrees) {
    // Into -180 .. 180 first: 350° is 10° off, not 350.
    const float signedAngle = Normalize(degrees + 180) - 180;
    return std::fabs(signedAngle) <= SNAP_DEGREES;
}

bool Level072Circle::IsUpright() const {
    return IsUpright(transform()->eulerAngles().z);
}

void Level072Circle::SwitchOff() {
    if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
}

void Level072Circle::OnStart() {
    if (!_collider) _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
}

void Level072Circle::OnPointerDownEvent() {
    engine::KillTweens(transform());  // a snap still running stops under the finger
    Room::PlaySound("Button");
}

// A disc let go too far off ends here, with no sound, check or help step.
void Level072Circle::OnPointerUpEvent() {
    if (!IsUpright()) return;
    Room::PlaySound("Flip");
    engine::Ref<Level072Controller> puzzle = controller;
    engine::tween::Rotate(transform(), {0, 0, 0}, SNAP_TIME).OnComplete([puzzle] {
        if (Level072Controller* board = puzzle.get()) board->Check();
        Room::AdvanceHelp();
    });
}
