// A room object of the kit that reacts to the phone laid over on one side: held tilted to its
// `side` for `holdTime` seconds, its reaction runs (the one it names, or the one on its own
// object): a ball rolls down a channel, a loose thing slides along a shelf. A lean fires once;
// the phone must come back before the same side counts again.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/NamedEnum.h"
#include "game/Interaction/TiltBehaviour.h"

class Reaction;

class TiltTrigger : public TiltBehaviour {
    KH_COMPONENT(TiltTrigger, TiltBehaviour)

public:
    enum class Side { Left = 0, Right = 1 };

    Side side = Side::Right;
    float holdTime = 0.5f;           // seconds: a twitch of the wrist is not a lean
    engine::Ref<Reaction> reaction;  // null: the Reaction beside it

protected:
    void OnUpdate() override;
    void OnTiltLeft() override { Lean(Side::Left); }
    void OnTiltRight() override { Lean(Side::Right); }

private:
    void Lean(Side towards);

    float _held = 0;        // seconds of this lean so far
    bool _leaning = false;  // leaning to `side` in the frame before
    bool _fired = false;    // this lean has run the reaction
};

namespace engine {
KH_NAMED_ENUM(::TiltTrigger::Side, "Left", "Right")
}  // namespace engine
