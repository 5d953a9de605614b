#include "game/Core/LevelMasterController.h"

#include "game/Core/Master.h"
#include "game/Help/HelpManager.h"

KH_REGISTER(LevelMasterController) {
    type.Field("helpID", &LevelMasterController::helpID);
}

void LevelMasterController::Start() {
    // A walkthrough is the room's help already, and its filter would keep the balloon from
    // being dismissed over the room's touch points.
    if (HelpManager* help = HelpManager::Instance(); help && help->HelpVisible()) return;
    if (Master* master = Master::Instance()) master->Show(helpID);
}
