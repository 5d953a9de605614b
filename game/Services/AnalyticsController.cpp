/*
 * Receives level events and keeps just the moment the latest level started; the other handlers
 * have empty bodies.
 */
#include "game/Services/AnalyticsController.h"

KH_REGISTER(AnalyticsController) {
    type.Method("OnHelpRequested", &AnalyticsController::OnHelpRequested);
    type.Method("OnLevelStarted", &AnalyticsController::OnLevelStarted);
    type.Method("OnLevelCompleted", &AnalyticsController::OnLevelCompleted);
    type.Method("OnLevelSkipped", &AnalyticsController::OnLevelSkipped);
    type.Method("OnLevelFailed", &AnalyticsController::OnLevelFailed);
}

void AnalyticsController::OnHelpRequested(std::int32_t) {}

void AnalyticsController::OnLevelStarted(std::int32_t) {
    // Each start overwrites the one before. This is wall-clock time, so a duration measured from
    // it shifts if the device's clock is changed.
    _levelStartTime = std::chrono::system_clock::now();
}

void AnalyticsController::OnLevelCompleted(std::int32_t) {}

void AnalyticsController::OnLevelSkipped(std::int32_t) {}

void AnalyticsController::OnLevelFailed(std::int32_t) {}
