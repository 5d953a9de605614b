/*
 * Runs the walk over the board. The first tap on a button only places the walk; each later one
 * looks for a jumper from selectedButton to the tapped button and either lights it or, if it is
 * already lit, resets the board. When the button reached has no dark jumper left, Check decides
 * between solved and reset. Both outcomes stop the board's tweens and put it back at _restPosition
 * before starting their own, and once _solved is set no tap is taken again.
 */
#include "game/Levels/Level054/Level054Field.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level054/Level054Button.h"
#include "game/Levels/Level054/Level054Jumper.h"

KH_REGISTER(Level054Field) {
    type.Field("selectedButton", &Level054Field::selectedButton);
    type.Field("buttons", &Level054Field::buttons);
    type.Field("jumpers", &Level054Field::jumpers);
    type.Field("marker", &Level054Field::marker);
}

void Level054Field::Awake() {
    // Taken before any rattle can move the board, since every later return to its place uses this
    // value.
    _restPosition = transform()->localPosition();
    Room::SetActive(marker.get(), false);
}

void Level054Field::SelectButton(Level054Button* button) {
    // The solved board is on its way out: a tap on it now would only put the lights out.
    if (!button || _solved) return;
    if (Level054Button* selected = selectedButton.get()) {
        const Level054Button::Link& link = selected->LinkTo(button);
        // There is no jumper when the two buttons aren't joined, or when the tapped button has no
        // link to itself; the walk then stays where it is.
        if (Level054Jumper* jumper = link.jumper.get()) {
            if (jumper->activated) {
                ResetField();
            } else {
                Room::PlaySound("Pip");
                MoveTo(*button);
                jumper->SetActivated(true);
                // The jumper is lit before this test because it is listed at both ends: still
                // dark, it would count as a way on from the new button. On a button with two
                // jumpers, arriving by the first leaves one dark and the walk goes on; arriving
                // later by the second leaves none, so Check runs.
                if (!button->HasDarkJumper()) Check();
            }
        }
    } else {
        Room::PlaySound("Pip");
        MoveTo(*button);
    }
    Room::AdvanceHelp();
}

void Level054Field::MoveTo(Level054Button& button) {
    selectedButton = &button;
    button.SetTurnedOn(true);
    if (engine::GameObject* ring = marker.get()) {
        const engine::Vec3 at = button.transform()->position();
        // Only x and y follow the button; the ring keeps its own z and with it its depth.
        ring->transform()->SetPosition({at.x, at.y, ring->transform()->position().z});
        ring->SetActive(true);
    }
}

bool Level054Field::AllLit() const {
    if (jumpers.empty()) return false;
    for (const engine::Ref<Level054Jumper>& jumper : jumpers)
        if (!jumper || !jumper->activated) return false;
    return true;
}

void Level054Field::Check() {
    // The walk has no dark jumper to leave by, so any still dark elsewhere is out of reach.
    if (!AllLit()) {
        ResetField();
        return;
    }
    _solved = true;
    for (const engine::Ref<Level054Button>& button : buttons)
        if (Level054Button* b = button.get())
            if (auto* collider = b->GetComponent<engine::BoxCollider2D>())
                collider->SetEnabled(false);
    Room::PlaySound("Success");
    engine::Transform* board = transform();
    engine::KillTweens(board);
    // The walk may be finished while a rattle from an earlier reset is still running; stopped
    // midway, it would leave the board off its place for the shrink.
    board->SetLocalPosition(_restPosition);
    engine::tween::Scale(board, engine::Vec3{0, 0, 1}, SHRINK_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([board] {
            board->gameObject()->SetActive(false);
            Room::Open();
        });
}

void Level054Field::ResetField() {
    Room::PlaySound("Error");
    // A reset during the last one's rattle starts again from the board's place, so the board
    // never wanders off it.
    engine::Transform* board = transform();
    engine::KillTweens(board);
    board->SetLocalPosition(_restPosition);
    const engine::Vec3 rest = _restPosition;
    engine::tween::ShakePosition(board, SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS,
                                 false)
        .OnComplete([board, rest] { board->SetLocalPosition(rest); });
    // With no button selected, the next tap starts a new walk on whichever button it hits.
    selectedButton = nullptr;
    Room::SetActive(marker.get(), false);
    for (const engine::Ref<Level054Button>& button : buttons) {
        Level054Button* b = button.get();
        if (!b) continue;
        b->SetTurnedOn(false);
        // Jumpers are put out through the buttons' links and not through the jumpers list, so each
        // one must be linked from a listed button to go dark here.
        for (const Level054Button::Link& link : b->links)
            if (Level054Jumper* jumper = link.jumper.get()) jumper->SetActivated(false);
    }
}
