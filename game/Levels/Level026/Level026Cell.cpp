/*
 * Flips a cell by narrowing it on x, switching its content and widening it again. A click turns it
 * face up and then hands it to the board through OpenCell; FlipBack runs the same turn the other
 * way. The flipped flag blocks clicks from the first tap until a turn back down has ended.
 */
#include "game/Levels/Level026/Level026Cell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level026/Level026Controller.h"

KH_REGISTER(Level026Cell) {
    type.Field("flipped", &Level026Cell::flipped);
    type.Field("content", &Level026Cell::content);
    type.Field("controller", &Level026Cell::controller);
}

void Level026Cell::Start() {
    const auto& children = transform()->children();
    // The first child replaces any content set before; a cell without children keeps what it had.
    if (!children.empty())
        content = engine::Ref<engine::GameObject>(children.front()->gameObject());
}

void Level026Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (flipped) return;
    flipped = true;
    Room::PlaySound("WindShort");
    Turn(true, &Level026Cell::OnTurnedUp);
    Room::AdvanceHelp(HELP_DELAY);
}

void Level026Cell::FlipBack() {
    Turn(false, &Level026Cell::OnTurnedDown);
}

void Level026Cell::Turn(bool faceUp, void (Level026Cell::*done)()) {
    engine::Ref<Level026Cell> self(this);
    engine::tween::ScaleX(transform(), EDGE_SCALE, TURN_TIME).OnComplete([self, faceUp] {
        if (self) Room::SetActive(self->content.get(), faceUp);
    });
    // Both tweens are started together, and only WIDEN_DELAY holds this one back, so it has to be
    // kept in step with TURN_TIME.
    engine::tween::ScaleX(transform(), 1, TURN_TIME).SetDelay(WIDEN_DELAY).OnComplete([self, done] {
        if (self) (self.get()->*done)();
    });
}

void Level026Cell::OnTurnedUp() {
    if (auto* board = Room::Required(*this, controller, "controller")) board->OpenCell(this);
}

void Level026Cell::OnTurnedDown() {
    // Clearing the flag only now keeps the cell from taking a tap while it is still turning down.
    flipped = false;
}

void Level026Cell::Open() {
    for (auto* collider : GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
}

const engine::Sprite* Level026Cell::Face() const {
    // The result is null when the content or its renderer is missing, so callers must allow for
    // that.
    const engine::GameObject* face = content.get();
    const auto* picture = face ? face->GetComponent<engine::SpriteRenderer>() : nullptr;
    return picture ? picture->sprite.get() : nullptr;
}
