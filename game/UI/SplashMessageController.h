// The congratulation splash after a completed level: a random phrase played by the splash's
// animation, whose end event unlocks the corridor. Leaving the level while it plays runs the
// rest of it out at once.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace UI {

class SplashMessageController : public engine::Behaviour {
    KH_COMPONENT(SplashMessageController, engine::Behaviour)

public:
    static constexpr const char* SHOW_TRIGGER = "Show";
    static constexpr float RUN_OUT_SPEED = 100;

    void OnLevelComplete(int levelId);
    void OnLoadingScreenShown();
    // The splash animation's end event.
    void OnCongratulationsCompleted();

    engine::Text* label() const { return _label.get(); }
    engine::Animator* animator() const { return _animator.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct SplashMessageControllerReflection;  // the scene sets the private fields

    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Animator> _animator;
    std::vector<std::string> _randomPhrases;  // localization keys; must not be empty
};

}  // namespace UI
