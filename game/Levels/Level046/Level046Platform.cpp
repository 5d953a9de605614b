/*
 * Moves the platform one track point at a time and opens the room at the goal. Move takes the
 * lock, asks the current point for its neighbour and starts the slide; Arrive runs when the slide
 * ends, frees the lock and looks for the goal. The lock must be freed on both ways out, or the
 * levers would stay dead.
 */
#include "game/Levels/Level046/Level046Platform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level046Platform) {
    type.Field("currentPoint", &Level046Platform::currentPoint);
    type.Field("locked", &Level046Platform::locked);
    type.Field("levers", &Level046Platform::levers);
}

void Level046Platform::Start() {
    if (Level046PathPoint* point = Room::Required(*this, currentPoint, "currentPoint"))
        transform()->SetPosition(point->transform()->position());
}

void Level046Platform::Move(Level046PathPoint::Direction direction) {
    if (locked) return;
    locked = true;
    Level046PathPoint* from = Room::Required(*this, currentPoint, "currentPoint");
    Level046PathPoint* next = from ? from->Neighbour(direction) : nullptr;
    if (!next) {
        locked = false;
        return;
    }
    Room::AdvanceHelp(HELP_DELAY);
    // Set before the slide starts, so during the run this already names the destination; Arrive
    // relies on that to test for the goal.
    currentPoint = engine::Ref<Level046PathPoint>(next);
    Room::PlaySound("DragMetal");
    engine::Ref<Level046Platform> self(this);
    engine::tween::Move(transform(), next->transform()->position(), MOVE_TIME).OnComplete([self] {
        if (Level046Platform* platform = self.get()) platform->Arrive();
    });
}

void Level046Platform::Arrive() {
    locked = false;
    Level046PathPoint* point = currentPoint.get();
    if (!point || point->gameObject()->name != GOAL) return;
    for (const auto& lever : levers)
        if (engine::Collider2D* collider = lever.get()) collider->SetEnabled(false);
    // With no child to slide, the room opens at once instead of waiting for a tween.
    if (transform()->childCount() == 0) {
        Room::Open();
        return;
    }
    engine::tween::LocalMoveX(transform()->GetChild(0), KEY_SLIDE, KEY_SLIDE_TIME).OnComplete([] {
        Room::Open();
    });
}
