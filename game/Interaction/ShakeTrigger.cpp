/*
 * Hands each completed shake to TriggerReaction::Run, along with this component and its reaction
 * reference.
 */
#include "game/Interaction/ShakeTrigger.h"

#include "game/Interaction/Reaction.h"
#include "game/Interaction/TriggerReaction.h"

KH_REGISTER(ShakeTrigger) {
    type.Field("reaction", &ShakeTrigger::reaction);
}

void ShakeTrigger::OnShakeComplete() {
    TriggerReaction::Run(*this, reaction);
}
