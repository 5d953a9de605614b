/*
 * Passes the use of the item on to TriggerReaction, with this object as the trigger.
 */
#include "game/Interaction/UseEntityTrigger.h"

#include "game/Interaction/Reaction.h"
#include "game/Interaction/TriggerReaction.h"

KH_REGISTER(UseEntityTrigger) {
    type.Field("reaction", &UseEntityTrigger::reaction);
}

void UseEntityTrigger::OnEntityUsed() {
    TriggerReaction::Run(*this, reaction);
}
