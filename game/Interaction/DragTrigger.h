// A room object of the kit dragged to a place: a curtain drawn aside, a lid slid off, a crate
// pushed onto a mark. When the finger lifts with the target within `tolerance` of `goal` (its
// local x and y), its reaction (the one it names, or the one on its own object) runs.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Interaction/DragBehaviour.h"

class Reaction;

class DragTrigger : public DragBehaviour {
    KH_COMPONENT(DragTrigger, DragBehaviour)

public:
    engine::Vec2 goal;               // the target's local x and y where it is home
    float tolerance = 0.1f;          // world units
    engine::Ref<Reaction> reaction;  // null: the Reaction beside it

    // Whether a target at local position `p` is home.
    bool AtGoal(engine::Vec3 p) const;

protected:
    void OnDragCompleted(engine::Transform* target) override;
};
