/*
 * Shows and hides the open lid, and passes each tap to the controller, which decides whether to
 * call Open or Close. The class keeps no flag of its own: IsOpened reads the lid's active state,
 * so a box without a lid counts as closed.
 */
#include "game/Levels/Level038/Level038Box.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Room.h"
#include "game/Levels/Level038/Level038Controller.h"

KH_REGISTER(Level038Box) {
    type.Field("openedDoor", &Level038Box::openedDoor);
    type.Field("controller", &Level038Box::controller);
    type.Method("Open", &Level038Box::Open);
    type.Method("Close", &Level038Box::Close);
}

void Level038Box::Start() {
    const auto& children = transform()->children();
    // The first child replaces whatever the field held; a box without children keeps the value it
    // had.
    if (!children.empty()) openedDoor = engine::Ref<engine::GameObject>(children.front()->gameObject());
}

void Level038Box::Open() {
    Room::SetActive(Room::Required(*this, openedDoor, "openedDoor"), true);
    Room::PlaySound("Creak");
    Room::AdvanceHelp();
}

void Level038Box::Close() {
    Room::SetActive(openedDoor.get(), false);
}

bool Level038Box::IsOpened() const {
    const engine::GameObject* lid = openedDoor.get();
    return lid && lid->activeSelf();
}

void Level038Box::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (Level038Controller* boxes = Room::Required(*this, controller, "controller"))
        boxes->TapOnBox(this);
}
