/*
 * A tap turns the collider off and starts a turn and a move of equal length; the end of the move
 * marks the part placed and has the controller check the frame. Start has to run first, as the tap
 * works through the references cached there.
 */
#include "game/Levels/Level068/Level068PuzzlePart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level068/Level068Controller.h"

KH_REGISTER(Level068PuzzlePart) {
    type.Field("destinationPosition", &Level068PuzzlePart::destinationPosition);
    type.Field("destinationRotation", &Level068PuzzlePart::destinationRotation);
    type.Field("controller", &Level068PuzzlePart::controller);
    type.Field("_collider", &Level068PuzzlePart::_collider);
    type.Field("_transform", &Level068PuzzlePart::_transform);
    type.Field("_placed", &Level068PuzzlePart::_placed);
}

void Level068PuzzlePart::Start() {
    _collider = GetComponent<engine::BoxCollider2D>();
    _transform = transform();
    _placed = false;
}

void Level068PuzzlePart::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // One flight only: the part takes no tap from here on.
    if (engine::BoxCollider2D* collider = _collider.get()) collider->SetEnabled(false);
    engine::Transform* part = _transform.get();
    if (!part) return;
    engine::tween::LocalRotate(part, {0, 0, destinationRotation}, FLIGHT_TIME);
    // The callback tests a reference, since the part may be gone before the flight ends.
    engine::Ref<Level068PuzzlePart> self(this);
    engine::tween::LocalMove(part, destinationPosition, FLIGHT_TIME).OnComplete([self] {
        if (self) self->Arrive();
    });
    Room::PlaySound("Pip");
    Room::AdvanceHelp(HELP_DELAY);
}

void Level068PuzzlePart::Arrive() {
    // Set before Check, which reads Placed on this part too; otherwise the last part to land would
    // not open the room.
    _placed = true;
    if (Level068Controller* frame = Room::Required(*this, controller, "controller")) frame->Check();
    Room::PlaySound("Button");
}
