/*
 * Run looks the reaction up through Find on each call, so nothing is kept between two firings.
 */
#include "game/Interaction/TriggerReaction.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Interaction/Reaction.h"

namespace TriggerReaction {

Reaction* Find(const engine::Component& trigger, const engine::Ref<Reaction>& named) {
    // A named reference that yields null falls through to the object's own Reaction.
    if (Reaction* reaction = named.get()) return reaction;
    if (auto* beside = trigger.GetComponent<Reaction>()) return beside;
    engine::Log::WarningOnce(trigger.transform()->path() + ": " + trigger.type().name +
                             " has no reaction");
    // Run takes null as nothing to do.
    return nullptr;
}

void Run(const engine::Component& trigger, const engine::Ref<Reaction>& named) {
    if (Reaction* reaction = Find(trigger, named)) reaction->React();
}

}  // namespace TriggerReaction
