/*
 * Opens the room when no dial in the row is wrong. Dials call Check as their turns end; once
 * _solved is set, a later call only switches the dials off again.
 */
#include "game/Levels/Level090/Level090Controller.h"

#include "game/Core/Room.h"
#include "game/Levels/Level090/Level090Mechanism.h"

KH_REGISTER(Level090Controller) {
    type.Field("_mechanisms", &Level090Controller::_mechanisms);
    type.Field("_solved", &Level090Controller::_solved);
}

void Level090Controller::Check() {
    if (_mechanisms.empty()) return;
    if (_solved) {
        // A dial whose turn ends after the row was solved has just taken taps again.
        TurnOff();
        return;
    }
    for (const engine::Ref<Level090Mechanism>& ref : _mechanisms) {
        const Level090Mechanism* dial = ref.get();
        // An empty slot counts as a wrong dial, so the row stays shut.
        if (!dial || !dial->Valid()) return;
    }
    _solved = true;
    TurnOff();
    Room::PlaySound("Success");
    Room::Open();
}

void Level090Controller::TurnOff() {
    for (const engine::Ref<Level090Mechanism>& ref : _mechanisms)
        if (Level090Mechanism* dial = ref.get()) dial->TurnOff();
}
