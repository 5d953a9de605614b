/*
 * Answers a tap by letting the key fall into the slot, and enables the cleaner only when the fall
 * ends; the cleaner's OnEnable then starts the motor.
 */
#include "game/Levels/Level029/Level029Key.h"

#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level029/Level029Cleaner.h"

KH_REGISTER(Level029Key) {
    type.Field("cleaner", &Level029Key::cleaner);
}

void Level029Key::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // Switched off before the fall, so a second tap cannot reach the key and start another one.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    Room::PlaySound("WindShort");
    engine::Ref<Level029Key> self(this);
    engine::tween::LocalMoveY(transform(), DROP_Y, DROP_TIME)
        .SetEase(engine::Ease::InOutExpo)
        .OnComplete([self] {
            if (!self) return;
            Room::PlaySound("DropKey");
            if (Level029Cleaner* machine = Room::Required(*self, self->cleaner, "cleaner"))
                machine->SetEnabled(true);
        });
    Room::AdvanceHelp(HELP_DELAY);
}
