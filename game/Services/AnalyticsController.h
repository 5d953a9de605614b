// The hook points for reporting level events to an analytics service. This build reports
// nothing: only the start of a level is noted, and nothing subscribes these to the events.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/Behaviour.h"

class AnalyticsController : public engine::Behaviour {
    KH_COMPONENT(AnalyticsController, engine::Behaviour)

public:
    std::chrono::system_clock::time_point _levelStartTime{};  // UTC

    void OnHelpRequested(std::int32_t levelId);
    void OnLevelStarted(std::int32_t levelId);
    void OnLevelCompleted(std::int32_t levelId);
    void OnLevelSkipped(std::int32_t levelId);
    void OnLevelFailed(std::int32_t levelId);
};
