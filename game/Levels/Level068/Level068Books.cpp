/*
 * Notes a push while the walkthrough shows; the release then slides the books to one end of the
 * shelf and moves the walkthrough on. Outside the walkthrough neither handler changes anything.
 */
#include "game/Levels/Level068/Level068Books.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Help/HelpManager.h"

KH_REGISTER(Level068Books) {
    type.Field("targetDirection", &Level068Books::targetDirection);
    type.Field("_moved", &Level068Books::_moved);
}

namespace {
bool Level068HelpShown() {
    const HelpManager* help = HelpManager::Instance();
    return help && help->HelpVisible();
}
}  // namespace

float Level068Books::TargetX() const {
    // With limits x = -2 and y = 3, Right gives 3 and Left gives -2.
    return targetDirection == TargetDirection::Right ? horizontalLimits.y : horizontalLimits.x;
}

void Level068Books::OnDrag(engine::Transform* /*target*/) {
    if (Level068HelpShown()) _moved = true;
}

void Level068Books::OnDragCompleted(engine::Transform* target) {
    // A plain tap in the walkthrough is no push: the books wait for a real one.
    if (!target || !_moved || !Level068HelpShown()) return;
    // Cleared so that another release needs a fresh drag first.
    _moved = false;
    SetEnabled(false);
    engine::tween::LocalMoveX(target, TargetX(), SLIDE_TIME);
    Room::AdvanceHelp(HELP_DELAY);
}
