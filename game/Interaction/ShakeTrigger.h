// A room object of the kit that reacts to shaking the phone: each full shake runs its reaction
// (the one it names, or the one on its own object), which as a rule runs once: a loose thing
// falls off a shelf. Set `speed` in the template so that a shake takes a second or two (the
// shake's own default of 0.1 would take over a minute).
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/ShakeBehaviour.h"

class Reaction;

class ShakeTrigger : public ShakeBehaviour {
    KH_COMPONENT(ShakeTrigger, ShakeBehaviour)

public:
    engine::Ref<Reaction> reaction;  // null: the Reaction beside it

protected:
    void OnShakeComplete() override;
};
