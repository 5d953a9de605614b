/*
 * Tests whether the tiles are all at their required positions and, the first time they are,
 * switches them off and sends the panel away.
 */
#include "game/Interaction/QuarterTurnPanel.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"
#include "game/Interaction/QuarterTurnTile.h"

KH_REGISTER(QuarterTurnPanel) {
    type.Field("_elements", &QuarterTurnPanel::_elements);
    type.Field("_leaving", &QuarterTurnPanel::_leaving);
    type.Method("Check", &QuarterTurnPanel::Check);
}

bool QuarterTurnPanel::Solved() const {
    // Empty references are passed over, so they never hold the panel back.
    for (const engine::Ref<QuarterTurnTile>& ref : _elements) {
        const QuarterTurnTile* tile = ref.get();
        if (tile && !tile->Valid()) return false;
    }
    return true;
}

void QuarterTurnPanel::Check() {
    if (_leaving || !Solved()) return;
    // A tile still turning already counts as valid, so its own finished turn can call Check again;
    // the flag stops that second run.
    _leaving = true;
    for (const engine::Ref<QuarterTurnTile>& ref : _elements)
        if (QuarterTurnTile* tile = ref.get()) tile->TurnOff();
    Room::PanelLeaves(*gameObject());
}
