/*
 * Passes a hit to the linked sources in list order, following one outlet's whole path before the
 * next starts.
 */
#include "game/Levels/Level094/Level094Receiver.h"

#include "engine/core/GameObject.h"
#include "game/Levels/Level094/Level094Source.h"

KH_REGISTER(Level094Receiver) {
    type.Field("_linkedSource", &Level094Receiver::_linkedSource);
}

void Level094Receiver::Hit() {
    for (const engine::Ref<Level094Source>& ref : _linkedSource)
        if (Level094Source* outlet = ref.get()) outlet->UpdateRay();
}
