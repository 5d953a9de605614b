/*
 * While the help is visible, a drag that brings the row to x -2.1 or lower switches this behaviour
 * off and slides the row to its limit.
 */
#include "game/Levels/Level065/Level065Books.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Help/HelpManager.h"

KH_REGISTER(Level065Books) {}

void Level065Books::OnDrag(engine::Transform* target) {
    const HelpManager* help = HelpManager::Instance();
    if (!target || !help || !help->HelpVisible()) return;
    if (target->localPosition().x > HELP_PUSH_X) return;
    SetEnabled(false);
    engine::tween::LocalMoveX(target, horizontalLimits.x, SLIDE_TIME);
    Room::AdvanceHelp(HELP_DELAY);
}
