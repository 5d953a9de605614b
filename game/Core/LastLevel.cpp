/*
 * Passes a tap to Master as "HelpLevel100"; without a Master nothing happens.
 */
#include "game/Core/LastLevel.h"

#include "game/Core/Master.h"

KH_REGISTER(LastLevel) {}

void LastLevel::OnPointerClick(engine::PointerEventData&) {
    if (Master* master = Master::Instance()) master->Show("HelpLevel100");
}
