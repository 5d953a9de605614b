// The reaction a kit trigger runs: the one its template names, else the Reaction on the
// trigger's own object; without either, one warning naming the trigger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Reaction;

namespace TriggerReaction {

Reaction* Find(const engine::Component& trigger, const engine::Ref<Reaction>& named);
void Run(const engine::Component& trigger, const engine::Ref<Reaction>& named);

}  // namespace TriggerReaction
