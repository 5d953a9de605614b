/*
 * Checks taps against `sequence`, with `index` as the next place expected. A right tap opens the
 * box and moves on, and the last one disables them all.
 */
#include "game/Levels/Level038/Level038Controller.h"

#include "game/Core/Room.h"
#include "game/Levels/Level038/Level038Box.h"

KH_REGISTER(Level038Controller) {
    type.Field("sequence", &Level038Controller::sequence);
    type.Field("index", &Level038Controller::index);
}

void Level038Controller::TapOnBox(Level038Box* box) {
    const int count = static_cast<int>(sequence.size());
    if (index < 0 || index >= count || sequence[index].get() != box) {
        // The wrong tap is not tried as a new first step: even the first box has to be tapped
        // again.
        index = 0;
        for (const engine::Ref<Level038Box>& each : sequence)
            if (Level038Box* b = each.get(); b && b->IsOpened()) b->Close();
        Room::PlaySound("Error");
        return;
    }
    box->Open();
    index += 1;
    if (index == count)
        for (const engine::Ref<Level038Box>& each : sequence)
            if (Level038Box* b = each.get()) b->SetEnabled(false);
}
