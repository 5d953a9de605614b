/*
 * Decides when the dial is solved and plays its exit. Rings call Check as their turns end; one
 * ring off 0 ends the test, otherwise the rings are disabled and the slide begins.
 */
#include "game/Levels/Level082/Level082Controller.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level082/Level082Circle.h"

KH_REGISTER(Level082Controller) {
    type.Field("circles", &Level082Controller::circles);
    type.Field("_solved", &Level082Controller::_solved);
}

void Level082Controller::Check() {
    // Two rings ending their turns in the same frame both ask; the panel leaves once.
    if (_solved) return;
    // An empty reference is skipped, so it cannot keep the panel shut.
    for (const engine::Ref<Level082Circle>& ref : circles)
        if (const Level082Circle* circle = ref.get(); circle && !circle->Valid()) return;
    _solved = true;
    for (const engine::Ref<Level082Circle>& ref : circles)
        if (Level082Circle* circle = ref.get()) circle->Disable();
    Room::PlaySound("Success");
    // The door opens only when the slide completes, 1.5 seconds after the win with the delay
    // included.
    engine::tween::LocalMoveX(transform(), LEAVE_X, LEAVE_TIME)
        .SetEase(engine::Ease::InOutBack)
        .SetDelay(LEAVE_DELAY)
        .OnStart([] { Room::PlaySound("Wind"); })
        .OnComplete([] { Room::Open(); });
}
