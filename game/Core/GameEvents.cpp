/*
 * Creates the game-wide notification events, each already holding one handler that does nothing,
 * so a raise finds at least that one to call. The same two builders serve static initialisation
 * and the reset, which keeps both states alike.
 */
#include "game/Core/GameEvents.h"

namespace DefaultNamespace {
namespace {
void Nothing(int) {}
void NothingAtAll() {}

engine::Event<int> WithNoOp() {
    engine::Event<int> e;
    e.Add(engine::Delegate<int>::Function(reinterpret_cast<const void*>(&Nothing), Nothing));
    return e;
}
engine::Event<> WithNoOpPlain() {
    engine::Event<> e;
    e.Add(engine::Delegate<>::Function(reinterpret_cast<const void*>(&NothingAtAll), NothingAtAll));
    return e;
}
}  // namespace

engine::Event<int> GameEvents::OnHelpRequested = WithNoOp();
engine::Event<int> GameEvents::OnLevelCompleted = WithNoOp();
engine::Event<int> GameEvents::OnLevelStarted = WithNoOp();
engine::Event<int> GameEvents::OnLevelSkipped = WithNoOp();
engine::Event<int> GameEvents::OnLevelFailed = WithNoOp();
engine::Event<> GameEvents::OnLoadingScreenShown = WithNoOpPlain();
engine::Event<> GameEvents::OnCongratulationsCompleted = WithNoOpPlain();

// Each event is replaced by a fresh one, so handlers added since start-up are gone and listeners
// that live on must add themselves again.
void GameEvents::Reset() {
    OnHelpRequested = WithNoOp();
    OnLevelCompleted = WithNoOp();
    OnLevelStarted = WithNoOp();
    OnLevelSkipped = WithNoOp();
    OnLevelFailed = WithNoOp();
    OnLoadingScreenShown = WithNoOpPlain();
    OnCongratulationsCompleted = WithNoOpPlain();
}

}  // namespace DefaultNamespace
