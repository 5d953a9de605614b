// The game's typed notifications: level started, completed, skipped, failed, help requested,
// loading cover shown, congratulation finished. Each starts with one do-nothing handler, so
// raising one nobody listens to is always safe.
#pragma once

#include "engine/core/Delegate.h"

namespace DefaultNamespace {

class GameEvents {
public:
    using LevelHandler = engine::Delegate<int>;
    using Handler = engine::Delegate<>;

    static engine::Event<int> OnHelpRequested;
    static engine::Event<int> OnLevelCompleted;
    static engine::Event<int> OnLevelStarted;
    static engine::Event<int> OnLevelSkipped;
    static engine::Event<int> OnLevelFailed;
    static engine::Event<> OnLoadingScreenShown;
    static engine::Event<> OnCongratulationsCompleted;

    // Back to the start-up state (one do-nothing handler each): used when a game session ends
    // and by tests, since these notifications outlive any one scene.
    static void Reset();
};

}  // namespace DefaultNamespace
