/*
 * Checks the selected tool at each tap against the entry of `sequence` at `currentID`. A match
 * raises the count, which sets the marker's place and, on reaching the sequence's length, removes
 * the wall and opens the room. A mismatch changes nothing but the sound.
 */
#include "game/Levels/Level021/Level021Wall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level021Wall) {
    type.Field("sequence", &Level021Wall::sequence);
    type.Field("highlight", &Level021Wall::highlight);
    type.Field("currentID", &Level021Wall::currentID);
}

bool Level021Wall::IsNext(const Entity* tool) const {
    // Once the last tool is used the count equals the size, so nothing matches any more.
    if (!tool || currentID < 0 || currentID >= static_cast<int>(sequence.size())) return false;
    return sequence[currentID].get() == tool;
}

void Level021Wall::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!IsNext(Room::SelectedItem())) {
        Room::PlaySound("WindShort");
        return;
    }
    Room::PlaySound("Hit");
    ++currentID;
    engine::GameObject* marker = highlight.get();
    // The target comes from the count, not from the marker's present place, so quick taps add no
    // drift: one tool gives 0.28 - 1.98 = -1.70.
    if (marker)
        engine::tween::LocalMoveX(marker->transform(), currentID * MARKER_STEP + MARKER_START,
                                  MARKER_TIME);
    if (currentID == static_cast<int>(sequence.size())) {
        // The last tool: the bricks come down with a rumble and the doorway is free.
        Room::SetActive(marker, false);
        gameObject()->SetActive(false);
        Room::PlaySound("Bricks");
        Room::Shake(SHAKE_TIME, SHAKE_POWER);
        Room::Open();
    }
    Room::AdvanceHelp();
}
