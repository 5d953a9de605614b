/*
 * Turns a tap on the overlay into at most one call that hides a dialog through GameManager. A
 * pointer click goes straight to OnTap, which asks IsShown about the dialogs in a fixed order and
 * stops at the first that passes.
 */
#include "game/UI/BlackHoverController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Core/GameManager.h"

KH_REGISTER(BlackHoverController) {
    type.Field("pauseDialog", &BlackHoverController::pauseDialog);
    type.Field("helpDialog", &BlackHoverController::helpDialog);
    type.Field("achievementDialog", &BlackHoverController::achievementDialog);
    type.Field("rateDialog", &BlackHoverController::rateDialog);
    type.Field("lastLevelDialog", &BlackHoverController::lastLevelDialog);
    type.Method("OnTap", &BlackHoverController::OnTap);
}

void BlackHoverController::OnPointerClick(engine::PointerEventData&) {
    OnTap();
}

// Null or inactive dialogs count as not shown, without a message. While a dialog is still sliding
// in, layer 0 is not yet in SHOWN_STATE, so the tap does nothing.
bool BlackHoverController::IsShown(const engine::GameObject* dialog) {
    if (!dialog || !dialog->activeInHierarchy()) return false;
    const auto* animator = dialog->GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::WarningOnce("BlackHoverController: dialog " + dialog->transform()->path() +
                                 " has no animator; a tap on the overlay cannot close it");
        return false;
    }
    return animator->IsInState(0, SHOWN_STATE);
}

void BlackHoverController::OnTap() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (IsShown(pauseDialog.get())) {
        game->HidePauseDialog();
    } else if (IsShown(helpDialog.get())) {
        game->HideHelpDialog();
    } else if (IsShown(rateDialog.get())) {
        // Unlike the other dialogs, this one needs a second call after hiding.
        game->HideRateDialog();
        game->RateLater();
    } else if (IsShown(lastLevelDialog.get())) {
        game->HideLastDialog();
    }
}
