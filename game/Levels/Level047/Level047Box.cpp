/*
 * Opens a piece of furniture once: the tap switches off its own collider first, then shows the
 * opened picture, plays a sound and moves the help on.
 */
#include "game/Levels/Level047/Level047Box.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"

KH_REGISTER(Level047Box) {
    type.Field("openedState", &Level047Box::openedState);
}

void Level047Box::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    Room::SetActive(openedState.get(), true);
    // The sound hangs on the object's name, so renaming "Table" would give it the creak.
    Room::PlaySound(gameObject()->name == "Table" ? "ShelveOpen" : "Creak");
    Room::AdvanceHelp();
}
