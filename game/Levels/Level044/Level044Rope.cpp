/*
 * Runs a pull as a chain of tweens guarded by locked: the click sends the cord down, its
 * completion starts the cord's return and the panel's move together, and the panel's completion
 * unlocks. Targets are computed from the heights Start recorded, so repeated pulls do not drift.
 */
#include "game/Levels/Level044/Level044Rope.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level044Rope) {
    type.Field("panel", &Level044Rope::panel);
    type.Field("panelVisible", &Level044Rope::panelVisible);
    type.Field("locked", &Level044Rope::locked);
    type.Field("currentYPos", &Level044Rope::currentYPos);
    type.Field("panelDefaultPosY", &Level044Rope::panelDefaultPosY);
}

void Level044Rope::Start() {
    currentYPos = transform()->localPosition().y;
    if (engine::Transform* board = Room::Required(*this, panel, "panel"))
        panelDefaultPosY = board->localPosition().y;
}

void Level044Rope::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    locked = true;
    Room::PlaySound("Creak");
    engine::Ref<Level044Rope> self(this);
    engine::tween::LocalMoveY(transform(), currentYPos - PULL, PULL_TIME).OnComplete([self] {
        Level044Rope* rope = self.get();
        if (!rope) return;
        engine::tween::LocalMoveY(rope->transform(), rope->currentYPos, BACK_TIME);
        rope->MovePanel();
    });
}

void Level044Rope::MovePanel() {
    engine::Transform* board = panel.get();
    if (!board) {
        // No panel tween will run to clear the lock, so it is cleared here, or the cord would
        // never answer again.
        locked = false;
        return;
    }
    // panelVisible still holds the old state here: with a default of 5, a hidden panel goes to
    // 2.28 and a lowered one back to 5.
    const float to = panelVisible ? panelDefaultPosY : panelDefaultPosY - PANEL_DROP;
    panelVisible = !panelVisible;
    engine::Ref<Level044Rope> self(this);
    engine::tween::LocalMoveY(board, to, PANEL_TIME).OnComplete([self] {
        Level044Rope* rope = self.get();
        if (!rope) return;
        rope->locked = false;
        // The walkthrough goes on once the panel has come down and its keys can be taken.
        if (rope->panelVisible) Room::AdvanceHelp();
    });
}
