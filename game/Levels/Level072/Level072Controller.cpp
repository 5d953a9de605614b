/*
 * Counts the placed parts, brings the disc board down at the third, and sends it away when the
 * discs are all upright. Parts call PlaceElement after their flight and discs call Check after
 * their snap, so both steps are driven from tween callbacks.
 */
#include "game/Levels/Level072/Level072Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level072/Level072Circle.h"

KH_REGISTER(Level072Controller) {
    type.Field("circles", &Level072Controller::circles);
    type.Field("_partsPlaced", &Level072Controller::_partsPlaced);
    type.Field("_solved", &Level072Controller::_solved);
}

void Level072Controller::PlaceElement() {
    ++_partsPlaced;
    // Equality, not "at least": a further call would not play the entrance again.
    if (_partsPlaced == PARTS) Show();
}

void Level072Controller::Show() {
    Room::PlaySound("Wind");
    gameObject()->SetActive(true);
    engine::tween::LocalMoveY(transform(), 0, SHOW_TIME).SetEase(engine::Ease::OutBack);
}

void Level072Controller::Check() {
    if (_solved) return;
    for (const engine::Ref<Level072Circle>& ref : circles) {
        const Level072Circle* circle = ref.get();
        // A missing disc counts as not upright, so the board cannot be solved with a dangling
        // reference.
        if (!circle || !circle->IsUpright()) return;
    }
    // Set before the flight starts, since another disc's snap may call Check again while the board
    // is leaving.
    _solved = true;
    for (const engine::Ref<Level072Circle>& ref : circles)
        if (Level072Circle* circle = ref.get()) circle->SwitchOff();
    Room::PlaySound("Success");
    Room::PlaySound("Wind");
    engine::GameObject* board = gameObject();
    engine::tween::LocalMoveY(transform(), HIDDEN_HEIGHT, HIDE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([board] {
            board->SetActive(false);
            Room::Open();
        });
}
