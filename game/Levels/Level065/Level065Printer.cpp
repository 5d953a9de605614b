/*
 * A tap switches off the printer's own collider, shows the opened object and advances the help;
 * the sound and help follow even if that object is not set.
 */
#include "game/Levels/Level065/Level065Printer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"

KH_REGISTER(Level065Printer) {
    type.Field("openedPrinter", &Level065Printer::openedPrinter);
}

void Level065Printer::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* opened = Room::Required(*this, openedPrinter, "openedPrinter"))
        opened->SetActive(true);
    Room::PlaySound("Button");
    Room::AdvanceHelp();
}
