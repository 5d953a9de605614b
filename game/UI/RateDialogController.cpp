/*
 * Asks for the rate dialog from Start; without a game manager nothing happens.
 */
#include "game/UI/RateDialogController.h"

#include "game/Core/GameManager.h"

KH_REGISTER(RateDialogController) {}

void RateDialogController::Start() {
    if (GameManager* game = GameManager::Instance()) game->ShowRateDialog();
}
