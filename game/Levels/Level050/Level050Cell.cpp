/*
 * Shows one piece of the picture at a quarter turn and plays the shrink, turn and swap the board
 * asks for. A tap goes to the controller's SelectCell, which locks the board and calls back into
 * Select, into Deselect and Rotate, or into Flip on the tile picked before. The lock is released
 * when a tween ends: Select clears it directly, while Deselect goes through Deselected, which
 * checks the picture first.
 */
#include "game/Levels/Level050/Level050Cell.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level050/Level050Controller.h"

KH_REGISTER(Level050Cell) {
    type.Field("rotationIndex", &Level050Cell::rotationIndex);
    type.Field("requiredSprite", &Level050Cell::requiredSprite);
    type.Field("renderer2d", &Level050Cell::renderer2d);
    type.Field("controller", &Level050Cell::controller);
}

void Level050Cell::Start() {
    if (!renderer2d) renderer2d = GetComponent<engine::SpriteRenderer>();
    // An index the template left out of range counts as upright.
    if (rotationIndex < 0 || rotationIndex > 3) rotationIndex = 0;
    ApplyRotation();
}

void Level050Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (Level050Controller* board = Room::Required(*this, controller, "controller"))
        board->SelectCell(this);
}

void Level050Cell::ApplyRotation() {
    transform()->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(rotationIndex)});
}

void Level050Cell::Select() {
    engine::Ref<Level050Cell> self(this);
    engine::tween::Scale(transform(), engine::Vec3{SELECTED_SCALE, SELECTED_SCALE, 1}, SELECT_TIME)
        .SetTarget(this)
        .OnComplete([self] {
            if (!self) return;
            if (Level050Controller* board = self->controller.get()) board->locked = false;
        });
}

void Level050Cell::Deselect() {
    engine::Ref<Level050Cell> self(this);
    engine::tween::Scale(transform(), engine::Vec3{1, 1, 1}, DESELECT_TIME)
        .SetTarget(this)
        .OnComplete([self] {
            if (!self) return;
            if (Level050Controller* board = self->controller.get()) board->Deselected();
        });
}

void Level050Cell::Rotate() {
    Room::PlaySound("Rotate");
    // The index changes at once and the tween only catches up. SelectCell starts Deselect
    // alongside, and its 0.7 seconds outlast the 0.5 of the turn, so the tile has stopped turning
    // when the picture is checked.
    rotationIndex = NextIndex(rotationIndex);
    // From three quarters the tile goes on round to upright, not back.
    engine::tween::LocalRotate(transform(), {0, 0, 90.0f * static_cast<float>(rotationIndex)},
                               TURN_TIME)
        .SetTarget(this);
}

void Level050Cell::Flip(Level050Cell* target) {
    if (!target) return;
    Room::PlaySound("Flip");
    engine::Ref<Level050Cell> self(this);
    engine::Ref<Level050Cell> other(target);
    // Only the target shrinks here, since this tile already did when it was picked.
    engine::tween::Scale(target->transform(), engine::Vec3{SELECTED_SCALE, SELECTED_SCALE, 1},
                         SELECT_TIME)
        .SetTarget(target)
        .OnComplete([self, other] {
            if (!self || !other) return;
            engine::SpriteRenderer* mine = self->renderer2d.get();
            engine::SpriteRenderer* theirs = other->renderer2d.get();
            if (mine && theirs) std::swap(mine->sprite, theirs->sprite);
            std::swap(self->rotationIndex, other->rotationIndex);
            // The turns travel with the pieces and are shown without a tween: indices 3 and 2
            // become 2 and 3, so the tiles stand at 180 and 270 degrees before growing back.
            self->ApplyRotation();
            other->ApplyRotation();
            other->Deselect();
            self->Deselect();
        });
}

std::shared_ptr<engine::Sprite> Level050Cell::shownSprite() const {
    const engine::SpriteRenderer* renderer = renderer2d.get();
    return renderer ? renderer->sprite : nullptr;
}

bool Level050Cell::Valid() const {
    // Sprites are compared by pointer, so an equal picture held in another object does not count.
    return rotationIndex == 0 && requiredSprite && shownSprite() == requiredSprite;
}
