/*
 * Turns a tap on a cell into a flash and, once that has faded, into one entry in the lock. For
 * that time the button's locked flag is set, which holds off taps on the other cells and on the
 * play button alike.
 */
#include "game/Levels/Level008/Level008Cell.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level008/Level008Button.h"

KH_REGISTER(Level008Cell) {
    type.Field("button", &Level008Cell::button);
    type.Field("id", &Level008Cell::id);
}

void Level008Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level008Button* lock = Room::Required(*this, button, "button");
    if (!lock || lock->locked) return;
    engine::SpriteRenderer* light =
        id >= 0 && id < static_cast<int>(lock->cells.size()) ? lock->cells[id].get() : nullptr;
    // Leaves before Lock: without a light there is no fade whose end could unlock the button
    // again.
    if (!light) {
        engine::Log::WarningOnce(transform()->path() + ": Level008Cell " + std::to_string(id) +
                                 " has no light among the button's cells");
        return;
    }
    lock->Lock();
    Room::PlaySound("Impulse");
    engine::tween::Fade(light, 1, FLASH_IN);
    // The entry counts once the flash is over, so a second tap cannot overtake it.
    engine::Ref<Level008Button> owner(lock);
    // Copied into the callback, which therefore needs nothing from this cell when it runs.
    const int entered = id;
    engine::tween::Fade(light, 0, FLASH_OUT).SetDelay(FLASH_HOLD).OnComplete([owner, entered] {
        if (!owner) return;
        owner->Unlock();
        owner->EnterValue(entered);
    });
    // Advances at the tap itself, before it is known whether the entry is right.
    Room::AdvanceHelp();
}
