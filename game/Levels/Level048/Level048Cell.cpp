/*
 * Holds one token and passes it to another hole. A tap only reports to the controller, which
 * decides between selecting and moving and calls Flip for a move. Flip changes the ownership at
 * once, then animates the token and ends in the controller's Check, which frees the lock or
 * finishes the room.
 */
#include "game/Levels/Level048/Level048Cell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level048/Level048Controller.h"

KH_REGISTER(Level048Cell) {
    type.Field("currentPoint", &Level048Cell::currentPoint);
    type.Field("links", &Level048Cell::links);
    type.Field("requiredPoint", &Level048Cell::requiredPoint);
    type.Field("controller", &Level048Cell::controller);
    type.Field("zeroPosition", &Level048Cell::zeroPosition);
}

void Level048Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (Level048Controller* board = Room::Required(*this, controller, "controller"))
        board->SelectCell(this);
    Room::PlaySound("Button");
}

bool Level048Cell::LinkedWith(const Level048Cell* cell) const {
    if (!cell) return false;
    // Looks only at this hole's own list, so a groove usable both ways must be listed in both
    // holes.
    for (const engine::Ref<Level048Cell>& link : links)
        if (link.get() == cell) return true;
    return false;
}

bool Level048Cell::Valid() const {
    if (!requiredPoint) return true;
    const engine::SpriteRenderer* token = currentPoint.get();
    // The sprites are compared by identity: another sprite object with the same picture would not
    // count. An empty hole fails when it wants a token.
    return token && token->sprite == requiredPoint;
}

void Level048Cell::Flip(Level048Cell& target) {
    engine::SpriteRenderer* token = currentPoint.get();
    if (!token) return;
    // Overwrites whatever the target held, so the caller must make sure that it is empty, as
    // SelectCell does.
    target.currentPoint = token;
    currentPoint = nullptr;
    engine::Transform* moving = token->transform();
    // A selection still shrinking the token must not fight the move's own scale.
    engine::KillTweens(moving);
    moving->SetParent(target.transform());
    Level048Controller* board = controller.get();
    if (board) board->locked = true;
    engine::Ref<Level048Controller> checker = board;
    // The token is already a child of the target, so this local position lies inside the target
    // hole. The slide of 0.3 s and the growth of 0.25 s put the check about 0.55 s after the tap.
    engine::tween::LocalMove(moving, zeroPosition, MOVE_TIME).OnComplete([moving, checker] {
        engine::tween::Scale(moving, engine::Vec3{1, 1, 1}, SETTLE_TIME).OnComplete([checker] {
            if (Level048Controller* settled = checker.get()) settled->Check();
        });
    });
}
