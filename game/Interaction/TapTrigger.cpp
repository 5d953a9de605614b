/*
 * Hands each tap to TriggerReaction::Run, along with this component and its reaction reference;
 * the pointer data is not used.
 */
#include "game/Interaction/TapTrigger.h"

#include "game/Interaction/Reaction.h"
#include "game/Interaction/TriggerReaction.h"

KH_REGISTER(TapTrigger) {
    type.Field("reaction", &TapTrigger::reaction);
}

void TapTrigger::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    TriggerReaction::Run(*this, reaction);
}
