// The game's flow: start-up, the moves between the main menu and the levels behind two covers,
// the current level (completed, skipped, restarted, failed), when advertisements and the rate
// dialog come, the five dialogs, the two sound settings, the links, and the interface language.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/platform/TextCatalog.h"
#include "engine/routine/Routine.h"
#include "game/Core/EventsManager.h"
#include "game/Extensions/Ads/Api/AdController.h"

namespace engine {
class CanvasGroup;
class GameObject;
class ParticleSystem;
class PrefsStore;
class Template;
class Text;
}  // namespace engine
namespace Vandrel::Extensions::Ads::Impl {
class CleverAdAdapter;
}
class CorridorController;
class GameLinks;
class InventoryController;
class LevelController;
class MultilangLabel;
class PrivacyPolicyDialogController;

class GameManager : public engine::Behaviour {
    KH_COMPONENT(GameManager, engine::Behaviour)

public:
    // The argument of every "ChangeLevelState" raise: one object, rewritten before each raise,
    // so a handler reads levelID during its call and does not keep the object.
    class ChangeLevelStateArg : public EventsManager::IEventArg {
    public:
        int levelID = 0;
    };

    static constexpr int AUDIO_STATE_ON = 0;  // a missing setting reads as on
    static constexpr int AUDIO_STATE_OFF = 1;
    static constexpr int TOTAL_LEVELS = 100;

    static GameManager* Instance() { return _instance.get(); }
    // The level being played, for play scripts and tools; nothing in the menu.
    static std::optional<int> CurrentLevelId();
    // "LEVEL007_STATE" for 7.
    static std::string LevelStateKey(int id);

    // --- The flow (set in the scene unless said otherwise), in this order.
    ChangeLevelStateArg changeLevelStateArg;
    engine::Ref<InventoryController> inventoryController;
    engine::Ref<::CorridorController> _corridorController;
    engine::Ref<engine::GameObject> sceneHolder;  // levels are placed under it
    engine::Ref<engine::GameObject> corridor;
    engine::Ref<LevelController> currentLevel;               // none in the menu
    std::shared_ptr<engine::Template> currentLevelTemplate;  // the room played; none in the menu
    engine::Ref<engine::GameObject> menu;                    // found at "/Interface/MainMenu"
    engine::Ref<engine::GameObject> inventory;
    std::vector<engine::Ref<engine::ParticleSystem>> completeLevelSystems;  // the first two play
    engine::Ref<engine::CanvasGroup> blackHover;  // the menu cover, also the dim behind dialogs
    engine::Ref<engine::CanvasGroup> blackHoverBetweenLevels;
    std::function<void()> onShowMenuHideComplete;
    bool isLevelSkipped = false;
    bool _isLevelLoadingInHelpMode = false;
    int lastPlayedLevel = -1;
    engine::Ref<Vandrel::Extensions::Ads::Impl::CleverAdAdapter> _cleverAdAdapter;
    // Created once the player has accepted the privacy policy; none before.
    std::unique_ptr<Vandrel::Extensions::Ads::Api::AdController> _adController;
    engine::Ref<PrivacyPolicyDialogController> _privacyDialogController;

    // --- Dialogs, captions and labels.
    engine::Ref<engine::GameObject> pauseDialog;
    engine::Ref<engine::GameObject> helpDialog;
    engine::Ref<engine::GameObject> lastLevelDialog;
    engine::Ref<engine::GameObject> rateUsDialog;
    engine::Ref<engine::GameObject> rewardedDialog;
    engine::Ref<engine::GameObject> tabNoHelp;  // the help dialog's three alternative contents
    engine::Ref<engine::GameObject> tabAds;
    engine::Ref<engine::GameObject> tabNoAds;
    engine::Ref<engine::Text> continueButtonText;  // the menu's captions, found by path
    engine::Ref<engine::Text> levelsButtonText;
    engine::Ref<engine::Text> exitButtonText;  // may be missing
    engine::Ref<engine::Text> pauseDialogTitleText;
    engine::Ref<engine::Text> pauseDialogSoundsText;
    engine::Ref<engine::Text> pauseDialogMusicText;
    engine::Ref<engine::Text> pauseDialogContinueText;
    engine::Ref<engine::Text> pauseDialogSkipText;
    engine::Ref<engine::Text> pauseDialogRestartText;
    engine::Ref<engine::Text> pauseDialogMenuText;
    engine::Ref<engine::Text> helpDialogTitleText;
    engine::Ref<engine::Text> helpDialogHintText;
    engine::Ref<engine::Text> helpDialogContinueText;
    engine::Ref<engine::Text> loadingText;  // the caption of the between-levels cover
    // Every self-translating label, in registration order; created on the first registration.
    std::unique_ptr<std::vector<engine::Ref<MultilangLabel>>> multilanguageLabels;

    LevelController* GetCurrentLevel() const { return currentLevel.get(); }
    InventoryController* GetInventoryController() const { return inventoryController.get(); }
    ::CorridorController* CorridorController() const { return _corridorController.get(); }

    // --- Level flow.
    void LoadLevel(int id);
    void OnHideComplete(int id);
    // Finishes a level load: builds the level (or switches on `readyLevel` when readyInstantiate),
    // announces it, shows the ads it is due, fades the cover out.
    engine::Routine CompleteLevelLoading(int targetLevelID,
                                         std::shared_ptr<engine::Template> targetLevelTemplate,
                                         bool readyInstantiate,
                                         engine::GameObject* readyLevel = nullptr);
    // A level could not be built (no template, or one without a level at its root): the player
    // goes back to the menu from behind the opaque cover.
    void OnLevelLoadFailed(int id);
    void CompleteLevel();
    // The record of a completed level without the celebration: its state and the next level's
    // stored, OnLevelCompleted and "ChangeLevelState" raised, saved.
    void RecordLevelCompleted(int n);
    // True while a level left during its door's fade is being recorded: nothing celebrates it.
    bool CompletingOnLeave() const { return _completingOnLeave; }
    void ContinueGame();
    void SkipLevel();
    void RestartLevel();
    void RestartLevelInHelpMode();
    void ShowMainMenu();
    void OnShowMenuHideComplete();
    // The menu, just switched on behind an opaque cover, gets back the pictures the texture
    // budget let go while a room played; then `lift` clears the cover.
    engine::Routine RevealMenu(std::function<void()> lift);
    void FailLevel();
    void UpdateLevelButtons();

    // --- Dialogs.
    void ShowPauseDialog();
    void HidePauseDialog();
    void ShowHelpDialog();
    void HideHelpDialog();
    void ShowRateDialog();
    void HideRateDialog();
    void ShowRewardedConfirmDialog();
    void HideRewardedConfirmDialog();
    void ShowLastDialog();
    void HideLastDialog();
    void ShowHover();
    void HideHover();

    // --- Settings, rating, links.
    void SetSound(int state);
    void SetMusic(int state);
    void RateTheGame();
    void RateLater();
    void OpenOK();
    void OpenVK();
    void OpenFB();
    void OpenPrivacyPolicy();

    // --- Language.
    // "ru" for a device in Russian, Belarusian or Ukrainian; "en-US" for everything else.
    std::string GetDefaultLanguage();
    void ChangeLanguage();
    void OnChangeLanguage(engine::TextCatalog& catalog);
    void RegisterMultilanguageLabel(MultilangLabel* label);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The privacy consent's continuation: advertising starts.
    void OnUserAgreement();
    engine::PrefsStore& Prefs() const;
    engine::TextCatalog& Texts() const;
    void PlaySound(const std::string& name);
    void CleanHelp();
    void ShowLoadingCaption(bool shown);
    // A room whose door has opened counts as completed when the player leaves it.
    void CompleteLevelBeingLeft();
    void ShowBanner();
    void HideBanner();
    bool CanShowRewardedVideo();
    // Stores STATE_OPENED for a closed level and announces it; true when it was closed.
    bool OpenLevelIfClosed(int id);
    void AnnounceLevelState(int id);
    void DialogUp(const engine::GameObject* which);
    void DialogDown(const engine::GameObject* which);
    void ShowDialog(engine::GameObject* dialog, bool tap);
    void HideDialog(engine::GameObject* dialog, bool tap);
    void OpenLink(const std::string GameLinks::*link, const char* what);
    void Relabel(engine::Text* text, const std::string& key, engine::TextCatalog& catalog);

    static engine::Ref<GameManager> _instance;
    engine::TextCatalog::ListenerId _languageListener = 0;
    std::shared_ptr<GameLinks> _links;
    // The dialogs (and the bare cover) now up; the help layer is away while there is one.
    std::vector<const engine::GameObject*> _dialogsUp;
    bool _completingOnLeave = false;
};
