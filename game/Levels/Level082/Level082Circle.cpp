/*
 * Turns a ring by one step per tap and reports each finished turn to its panel. The tap moves
 * currentIndex at once, and _turning blocks further taps until the tween's callback runs
 * TurnEnded, which calls Check. The panel calls Disable once it is solved, and later taps are
 * ignored.
 */
#include "game/Levels/Level082/Level082Circle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Help/HelpManager.h"
#include "game/Levels/Level082/Level082Controller.h"

KH_REGISTER(Level082Circle) {
    type.Field("controller", &Level082Circle::controller);
    type.Field("currentIndex", &Level082Circle::currentIndex);
    type.Field("_active", &Level082Circle::_active);
    type.Field("_turning", &Level082Circle::_turning);
}

void Level082Circle::Awake() {
    _active = true;
    // The picture is set from the index, so the two agree before the first tap: index 3 stands at
    // 135 degrees.
    transform()->SetLocalEulerAngles({0, 0, static_cast<float>(currentIndex) * STEP_ANGLE});
}

void Level082Circle::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!_active || _turning) return;
    Room::PlaySound("Flip");
    // The remainder keeps the index within 0 to 7, so a tap at 7 comes home to 0.
    currentIndex = (currentIndex + 1) % POSITIONS;
    _turning = true;
    // The fast way round is always the one eighth on, from 315 back to 0 as well.
    engine::tween::LocalRotate(transform(), {0, 0, static_cast<float>(currentIndex) * STEP_ANGLE},
                               TURN_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this] { TurnEnded(); });
}

void Level082Circle::TurnEnded() {
    _turning = false;
    const HelpManager* help = HelpManager::Instance();
    if (currentIndex == 0 && help && help->HelpVisible()) {
        Room::AdvanceHelp();
        if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    }
    if (Level082Controller* panel = Room::Required(*this, controller, "controller")) panel->Check();
}
