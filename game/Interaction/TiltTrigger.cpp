/*
 * Times a lean across frames: the tilt hooks add to _held through Lean, and OnUpdate, which the
 * base runs before them, clears the count after a frame without one.
 */
#include "game/Interaction/TiltTrigger.h"

#include "engine/core/Scene.h"
#include "game/Interaction/Reaction.h"
#include "game/Interaction/TriggerReaction.h"

KH_REGISTER(TiltTrigger) {
    type.Field("side", &TiltTrigger::side);
    type.Field("holdTime", &TiltTrigger::holdTime);
    type.Field("reaction", &TiltTrigger::reaction);
}

void TiltTrigger::OnUpdate() {
    // Runs before this frame's tilt test: a frame without the lean ends it.
    if (!_leaning) {
        _held = 0;
        _fired = false;
    }
    _leaning = false;
}

void TiltTrigger::Lean(Side towards) {
    if (towards != side) return;
    _leaning = true;
    if (_fired) return;
    _held += scene().time().deltaTime();
    // The small slack lets a sum of frame times that rounding leaves just short of holdTime still
    // count.
    if (_held + 1e-4f < holdTime) return;
    _fired = true;
    TriggerReaction::Run(*this, reaction);
}
