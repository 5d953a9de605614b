#include "game/Levels/Level034/Level034Box.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"

KH_REGISTER(Level034Box) {
    type.Field("boxOpened", &Level034Box::boxOpened);
    type.Field("dynamite", &Level034Box::dynamite);
}

void Level034Box::OnEntityUsed() {
    Room::PlaySound("HitBox");
    // The open crate is not to be prised again; the dynamite in it takes the next tap.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (auto* opened = Room::Required(*this, boxOpened, "boxOpened")) opened->SetActive(true);
    if (auto* item = Room::Required(*this, dynamite, "dynamite")) item->SetActive(true);
    Room::AdvanceHelp();
}
