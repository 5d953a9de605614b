#include "game/Levels/Level033/Level033Controller.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level033/Level033Button.h"

KH_REGISTER(Level033Controller) {
    type.Field("sequence", &Level033Controller::sequence);
    type.Field("index", &Level033Controller::index);
    type.Field("locked", &Level033Controller::locked);
}

void Level033Controller::PressButton(Level033Button* button) {
    if (locked) return;
    locked = true;
    const int length = static_cast<int>(sequence.size());
    // A count the template left out of range starts over rather than reading past the order.
    if (index < 0 || index >= length) index = 0;
    if (length == 0 || sequence[index].get() != button) {
        Room::PlaySound("Error");
        engine::Ref<Level033Controller> self(this);
        engine::tween::ShakeRotation(transform(), SHAKE_TIME, engine::Vec3{0, 0, SHAKE_STRENGTH},
                                     SHAKE_VIBRATO, SHAKE_RANDOMNESS)
            .OnComplete([self] {
                if (self) self->locked = false;
            });
        index = 0;
        return;
    }
    if (++index < length) {
        locked = false;
        return;
    }
    // Done: the panel stays locked while it shrinks away, and its buttons, shrinking to
    // nothing, stop taking touches.
    for (engine::Transform* child : transform()->children())
        if (auto* collider = child->GetComponent<engine::BoxCollider2D>())
            collider->SetEnabled(false);
    Room::PlaySound("Success");
    engine::tween::Scale(transform(), engine::Vec3{0, 0, 1}, SHRINK_TIME).OnComplete([] {
        Room::Open();
    });
}
