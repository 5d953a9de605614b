/*
 * Compares the target's place with the goal only at the release, so dragging across the goal
 * without letting go runs nothing.
 */
#include "game/Interaction/DragTrigger.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/Interaction/Reaction.h"
#include "game/Interaction/TriggerReaction.h"

KH_REGISTER(DragTrigger) {
    type.Field("goal", &DragTrigger::goal);
    type.Field("tolerance", &DragTrigger::tolerance);
    type.Field("reaction", &DragTrigger::reaction);
}

bool DragTrigger::AtGoal(engine::Vec3 p) const {
    // Depth is ignored: an offset of 0.03 and 0.04 is a distance of 0.05, inside the default 0.1.
    return std::hypot(p.x - goal.x, p.y - goal.y) <= tolerance;
}

void DragTrigger::OnDragCompleted(engine::Transform* target) {
    if (target && AtGoal(target->localPosition())) TriggerReaction::Run(*this, reaction);
}
