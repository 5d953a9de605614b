// The tutorial panel of the first rooms (and of the corridor after the last one): a translated
// message with a continue button. Dismissing it runs an optional callback, which lets a room
// chain two messages. Silent in help mode; dropped, callback and all, when the level changes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {
class Scene;
}

class TutorialController : public engine::Behaviour {
    KH_COMPONENT(TutorialController, engine::Behaviour)

public:
    static constexpr const char* PATH = "Interface/Tutorial";
    static constexpr const char* CONTINUE_KEY = "Tutorial.Continue";
    static constexpr float FADE_DURATION = 0.3f;

    // The panel: the first one created, or else the tutorial component of the object at
    // "Interface/Tutorial", looked up on first use and kept.
    static TutorialController* Instance() { return _instance.get(); }
    static TutorialController* Instance(engine::Scene& scene);

    // The visible part (background, message, button); switched off while no message shows.
    engine::Ref<engine::CanvasGroup> contentGroup;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> continueButton;

    void ShowMessage(const std::string& translationKey, std::function<void()> onHideAction = {});
    // The continue button's action.
    void HideMessage() { HideMessage(false); }
    void HideMessage(bool fast);
    // Hides at once and forgets the callback (a level change).
    void Reset();
    void OnLevelFailed(int levelId);
    void OnLoadingScreenShown();

    // Shown, fading in, or fading out.
    bool Shown() const;
    const engine::Tween& fade() const { return _fade; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The panel is gone from the screen: switch it off and run the callback, if any.
    void OnHidden();
    // Brings a running fade to its end now (a fade-out then runs its hidden step).
    void FinishFade();
    engine::GameObject* Panel() const;

    static engine::Ref<TutorialController> _instance;
    std::function<void()> _onHideAction;
    engine::Tween _fade;
    bool _fadingOut = false;
};
