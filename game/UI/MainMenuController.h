// The main menu: its main submenu (continue or new game, the level list, quit) and the level
// list, a scrolled grid of level buttons that opens on the highest open level and makes it pulse.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class GameManager;

class MainMenuController : public engine::Behaviour {
    KH_COMPONENT(MainMenuController, engine::Behaviour)

public:
    static constexpr int DIALOG_MAIN = 0;
    static constexpr int DIALOG_LEVELS = 1;
    // Where the main submenu is; its group fades.
    static constexpr const char* MAIN_GROUP_PATH = "/Interface/MainMenu/MenuAndroid";
    static constexpr const char* QUIT_BUTTON_PATH = "/Interface/MainMenu/MenuAndroid/QuitButton";

    static MainMenuController* Instance() { return _instance.get(); }

    engine::Ref<GameManager> gameManager;    // the object named "GameManager", found at start
    engine::Ref<engine::Button> buttonBack;  // interactable only while the list is fully shown
    engine::Ref<engine::Text> _continueButtonLabelAndroid;
    engine::Ref<engine::Text> _continueButtonLabelIOS;
    int currentDialog = DIALOG_MAIN;
    engine::Ref<engine::CanvasGroup> mainGroup;  // found at MAIN_GROUP_PATH when created
    engine::Ref<engine::CanvasGroup> levelsGroup;
    engine::Ref<engine::RectTransform> levelsContentGroup;  // its children are the level buttons
    engine::Ref<engine::ScrollRect> levelScrollRect;
    engine::Ref<engine::Transform> targetButtonTransform;  // pulsed and scrolled to, or none
    engine::Tween _t;                                      // the running pulse

    void ShowMainSubmenu();
    void ShowLevelsSubmenu();
    void Quit();
    // Scrolls the list so that `target` sits in the middle of the scroll view.
    void SnapTo(engine::Transform* target);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayTap();
    void SetBackInteractable(bool value);
    void StopPulse();
    // The highest-numbered open (not completed) level's button, never looking at the first child.
    engine::Transform* ChooseTarget() const;

    static engine::Ref<MainMenuController> _instance;
};
