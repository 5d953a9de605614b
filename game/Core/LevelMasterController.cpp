#include "game/Core/LevelMasterController.h"

#include "game/Core/Master.h"

KH_REGISTER(LevelMasterController) {
    type.Field("helpID", &LevelMasterController::helpID);
}

void LevelMasterController::Start() {
    if (Master* master = Master::Instance()) master->Show(helpID);
}
