// Start-up and the level flow. The dialogs, settings, links and language are in
// GameManagerDialogs.cpp.
#include "game/Core/GameManager.h"

#include <cstdio>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Pictures.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/Config.h"
#include "game/Core/CorridorController.h"
#include "game/Core/GameEvents.h"
#include "game/Core/GameLinks.h"
#include "game/Core/LevelController.h"
#include "game/Core/LevelsManager.h"
#include "game/Core/Master.h"
#include "game/Core/MultilangLabel.h"
#include "game/Core/ProgressRules.h"
#include "game/Extensions/Ads/Impl/CleverAdAdapter.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"
#include "game/Interaction/InventoryController.h"
#include "game/Services/PrivacyPolicyDialogController.h"
#include "game/UI/LevelButton.h"
#include "game/UI/MenuNotice.h"

using DefaultNamespace::GameEvents;
using Vandrel::Extensions::Ads::Api::AdController;
using Vandrel::Extensions::Ads::Api::AdType;

KH_REGISTER(GameManager) {
    type.Field("inventoryController", &GameManager::inventoryController);
    type.Field("_corridorController", &GameManager::_corridorController);
    type.Field("sceneHolder", &GameManager::sceneHolder);
    type.Field("corridor", &GameManager::corridor);
    type.Field("inventory", &GameManager::inventory);
    type.Field("completeLevelSystems", &GameManager::completeLevelSystems);
    type.Field("blackHover", &GameManager::blackHover);
    type.Field("blackHoverBetweenLevels", &GameManager::blackHoverBetweenLevels);
    type.Field("_cleverAdAdapter", &GameManager::_cleverAdAdapter);
    type.Field("_privacyDialogController", &GameManager::_privacyDialogController);
    type.Field("pauseDialog", &GameManager::pauseDialog);
    type.Field("helpDialog", &GameManager::helpDialog);
    type.Field("lastLevelDialog", &GameManager::lastLevelDialog);
    type.Field("rateUsDialog", &GameManager::rateUsDialog);
    type.Field("rewardedDialog", &GameManager::rewardedDialog);
    type.Field("tabNoHelp", &GameManager::tabNoHelp);
    type.Field("tabAds", &GameManager::tabAds);
    type.Field("tabNoAds", &GameManager::tabNoAds);
    type.Field("pauseDialogTitleText", &GameManager::pauseDialogTitleText);
    type.Field("pauseDialogSoundsText", &GameManager::pauseDialogSoundsText);
    type.Field("pauseDialogMusicText", &GameManager::pauseDialogMusicText);
    type.Field("pauseDialogContinueText", &GameManager::pauseDialogContinueText);
    type.Field("pauseDialogSkipText", &GameManager::pauseDialogSkipText);
    type.Field("pauseDialogRestartText", &GameManager::pauseDialogRestartText);
    type.Field("pauseDialogMenuText", &GameManager::pauseDialogMenuText);
    type.Field("helpDialogTitleText", &GameManager::helpDialogTitleText);
    type.Field("helpDialogHintText", &GameManager::helpDialogHintText);
    type.Field("helpDialogContinueText", &GameManager::helpDialogContinueText);
    type.Field("loadingText", &GameManager::loadingText);

    type.Method("ContinueGame", &GameManager::ContinueGame);
    type.Method("SkipLevel", &GameManager::SkipLevel);
    type.Method("RestartLevel", &GameManager::RestartLevel);
    type.Method("RestartLevelInHelpMode", &GameManager::RestartLevelInHelpMode);
    type.Method("ShowMainMenu", &GameManager::ShowMainMenu);
    type.Method("FailLevel", &GameManager::FailLevel);
    type.Method("UpdateLevelButtons", &GameManager::UpdateLevelButtons);
    type.Method("LoadLevel", &GameManager::LoadLevel);
    type.Method("ShowPauseDialog", &GameManager::ShowPauseDialog);
    type.Method("HidePauseDialog", &GameManager::HidePauseDialog);
    type.Method("ShowHelpDialog", &GameManager::ShowHelpDialog);
    type.Method("HideHelpDialog", &GameManager::HideHelpDialog);
    type.Method("ShowRateDialog", &GameManager::ShowRateDialog);
    type.Method("HideRateDialog", &GameManager::HideRateDialog);
    type.Method("ShowRewardedConfirmDialog", &GameManager::ShowRewardedConfirmDialog);
    type.Method("HideRewardedConfirmDialog", &GameManager::HideRewardedConfirmDialog);
    type.Method("ShowLastDialog", &GameManager::ShowLastDialog);
    type.Method("HideLastDialog", &GameManager::HideLastDialog);
    type.Method("ShowHover", &GameManager::ShowHover);
    type.Method("HideHover", &GameManager::HideHover);
    type.Method("SetSound", &GameManager::SetSound);
    type.Method("SetMusic", &GameManager::SetMusic);
    type.Method("RateTheGame", &GameManager::RateTheGame);
    type.Method("RateLater", &GameManager::RateLater);
    type.Method("OpenOK", &GameManager::OpenOK);
    type.Method("OpenVK", &GameManager::OpenVK);
    type.Method("OpenFB", &GameManager::OpenFB);
    type.Method("OpenPrivacyPolicy", &GameManager::OpenPrivacyPolicy);
    type.Method("ChangeLanguage", &GameManager::ChangeLanguage);
}

engine::Ref<GameManager> GameManager::_instance;

namespace {
// Shared by both covers, for closing and for clearing.
constexpr float COVER_FADE = 0.5f;

// Returns null after a single warning, so the caption fields filled from here may be null and need
// a check before use.
engine::Text* TextAt(engine::Scene& scene, const char* path) {
    engine::GameObject* o = scene.Find(path, true);
    engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
    if (!text) engine::Log::WarningOnce(std::string("GameManager: no text at \"") + path + "\"");
    return text;
}
}  // namespace

// Empty when there is no manager and also between levels, since currentLevel is cleared when the
// old room is destroyed and set again only once the new one has been built.
std::optional<int> GameManager::CurrentLevelId() {
    GameManager* game = Instance();
    if (!game || !game->currentLevel) return std::nullopt;
    return game->currentLevel->id;
}

// Pads the number to three digits, so level 7 gives "LEVEL007_STATE". Saved progress is found by
// these keys; another format would make every stored level read as closed.
std::string GameManager::LevelStateKey(int id) {
    char key[32];
    std::snprintf(key, sizeof key, "LEVEL%03d_STATE", id);
    return key;
}

engine::PrefsStore& GameManager::Prefs() const {
    return scene().System<engine::Platform>().prefs();
}

engine::TextCatalog& GameManager::Texts() const {
    return scene().System<engine::Platform>().texts();
}

// Without an audio manager the request is dropped quietly.
void GameManager::PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

void GameManager::CleanHelp() {
    if (HelpManager* help = HelpManager::Instance()) help->Clean();
}

// The ad controller exists only after OnUserAgreement has built it, so before consent this call
// and the other advertising calls here do nothing.
void GameManager::ShowBanner() {
    if (_adController) _adController->Show(AdType::Banner);
}

void GameManager::HideBanner() {
    if (_adController) _adController->Hide(AdType::Banner);
}

// False before consent as well, because there is no controller to ask yet.
bool GameManager::CanShowRewardedVideo() {
    return _adController && _adController->CanShow(AdType::RewardedVideo);
}

// --- Creation and start-up

void GameManager::Awake() {
    // The first manager to wake holds the instance, and a later one does not displace it.
    if (!_instance) _instance = this;
    auto& platform = scene().System<engine::Platform>();
    platform.SetKeepScreenAwake(true);
    // Only the manager that holds the instance installs the platform hooks. The level hook goes
    // through the static lookup and captures no object, so it gives an empty answer when the
    // instance is gone.
    if (_instance.get() == this) {
        platform.currentLevel = [] { return CurrentLevelId(); };
        // Values written while the store's file is out of reach never undo stored progress.
        platform.prefs().SetMergeRule(ProgressRules::Merge);
    }
    menu = scene().Find("/Interface/MainMenu", true);
    if (!menu) engine::Log::WarningOnce("GameManager: no main menu at \"/Interface/MainMenu\"");
    continueButtonText = TextAt(scene(), "/Interface/MainMenu/MenuAndroid/ContinueButton/Text");
    levelsButtonText = TextAt(scene(), "/Interface/MainMenu/MenuAndroid/LevelsButton/Text");
    // The exit caption is optional (a layout without a quit button).
    if (engine::GameObject* exit =
            scene().Find("/Interface/MainMenu/MenuAndroid/QuitButton/Text", true))
        exitButtonText = exit->GetComponent<engine::Text>();
    // No room has been played yet; the cover's fade-out callback in CompleteLevelLoading puts the
    // real number here.
    lastPlayedLevel = -1;
    platform.SetTargetFrameRate(60);
}

void GameManager::Start() {
    isLevelSkipped = false;
    engine::PrefsStore& prefs = Prefs();
    // A missing entry reads as closed, so on a first run level 1 is opened here and the player has
    // somewhere to begin. An opened or completed level 1 is left as it is.
    if (prefs.GetInt(LevelStateKey(1), LevelButton::STATE_CLOSED) == LevelButton::STATE_CLOSED) {
        prefs.SetInt(LevelStateKey(1), LevelButton::STATE_OPENED);
        prefs.Save();
    }
    if (EventsManager* bus = EventsManager::Instance()) bus->ExecuteEvent("PerformUI");
    onShowMenuHideComplete = [this] { OnShowMenuHideComplete(); };
    // Added before the SetLanguage calls below, so that a change made there can reach
    // OnChangeLanguage. The listener captures this object, which is why its number is kept for
    // removal in OnDestroy.
    _languageListener = Texts().AddLanguageChangedListener([this] { OnChangeLanguage(Texts()); });

    // A stored but empty language counts as no choice and gives the default.
    const std::string stored = prefs.HasKey("lang") ? prefs.GetString("lang") : std::string();
    const std::string language = stored.empty() ? GetDefaultLanguage() : stored;
    if (!Texts().SetLanguage(language) && language != GetDefaultLanguage())
        Texts().SetLanguage(GetDefaultLanguage());  // a stored code with no texts behind it

    // Advertising waits for the player's consent: at once when it was given before, else when
    // the dialog is agreed to.
    if (PrivacyPolicyDialogController* privacy = _privacyDialogController.get()) {
        // The callback may come now or much later; the rest of start-up does not wait for it.
        privacy->RequestUserAgreement([this] { OnUserAgreement(); });
    } else {
        engine::Log::WarningOnce(
            "GameManager: no privacy dialog set in the scene; advertising starts without asking");
        OnUserAgreement();
    }
    AudioManager::OnAudioSettingsChanged.Raise();
}

// Switches advertising on. With no adapter the controller stays null, and every use of it in the
// level flow is guarded by a null check, so the game simply runs without ads.
void GameManager::OnUserAgreement() {
    auto* adapter = _cleverAdAdapter.get();
    if (!adapter) {
        engine::Log::WarningOnce("GameManager: no ad adapter set in the scene; no advertising");
        return;
    }
    adapter->Initialize();
    _adController = std::make_unique<AdController>(adapter);
}

void GameManager::OnDestroy() {
    if (_languageListener) {
        // The platform is looked up with a null check because it may already be gone when the
        // scene is torn down. Zeroing the number afterwards keeps a second pass from removing the
        // listener twice.
        if (auto* platform = scene().FindSystem<engine::Platform>())
            platform->texts().RemoveLanguageChangedListener(_languageListener);
        _languageListener = 0;
    }
}

// --- Loading a level

void GameManager::LoadLevel(int id) {
    // Leaving a room runs in stages: a pending completion is recorded first, while currentLevel
    // still exists, then the cover closes, then OnHideComplete swaps the rooms out of sight.
    // CompleteLevelLoading opens the cover again at the end.
    CompleteLevelBeingLeft();
    if (TutorialController* tutorial = TutorialController::Instance(scene())) tutorial->Reset();
    if (Master* master = Master::Instance()) master->gameObject()->SetActive(false);
    engine::CanvasGroup* cover = blackHoverBetweenLevels.get();
    // Touches are blocked from the start of the fade, not its end, so a second tap cannot start
    // another load while the cover is closing.
    if (cover) cover->blocksRaycasts = true;
    ShowLoadingCaption(true);
    if (inventoryController) inventoryController->Cleanup();
    // The number is captured by value because the callback normally runs after this method has
    // returned.
    auto whenOpaque = [this, id] {
        GameEvents::OnLoadingScreenShown.Raise();
        OnHideComplete(id);
    };
    // With no cover in the scene the swap happens at once, in full view, but the level still
    // loads.
    if (cover)
        engine::tween::Fade(cover, 1, COVER_FADE).OnComplete(whenOpaque);
    else
        whenOpaque();
    HideBanner();
}

void GameManager::OnHideComplete(int id) {
    // Runs behind the opaque cover. The pointer is cleared together with the destruction, so
    // nothing reached from here on can use the old room through it.
    if (currentLevel) {
        scene().Destroy(currentLevel->gameObject());
        currentLevel = nullptr;
    }
    if (corridor) corridor->SetActive(false);
    CleanHelp();
    // The loader's routine spans several frames, so "ShowGame" below does not mean that the room
    // is ready.
    if (LevelsManager* loader = LevelsManager::Instance())
        StartRoutine(loader->LoadLevel(id));
    else
        engine::Log::WarningOnce("GameManager: no level loader in the scene");
    if (EventsManager* bus = EventsManager::Instance()) bus->ExecuteEvent("ShowGame");
}

// Puts the new room in place and lifts the cover. The template is taken as a shared pointer by
// value, so it stays alive across every wait in this routine.
engine::Routine GameManager::CompleteLevelLoading(
    int targetLevelID, std::shared_ptr<engine::Template> targetLevelTemplate, bool readyInstantiate,
    engine::GameObject* readyLevel) {
    co_await engine::NextFrame();
    // Kept for the restart methods, which refuse to run without it.
    currentLevelTemplate = targetLevelTemplate;
    engine::GameObject* level = nullptr;
    // A room that was built ahead only needs switching on; otherwise one is made from the
    // template. With neither, level stays null and the failure path below takes over.
    if (readyInstantiate) {
        level = readyLevel;
        if (level) level->SetActive(true);
    } else if (targetLevelTemplate) {
        level = engine::Instantiate(scene(), *targetLevelTemplate, {0, 1, 0}, {0, 0, 0});
    }
    LevelController* controller = level ? level->GetComponent<LevelController>() : nullptr;
    // A room without a controller cannot be played or completed, so whatever was built is
    // destroyed before the menu is brought back.
    if (!controller) {
        engine::Log::Error("GameManager: \"" + LevelsManager::LevelPath(targetLevelID) +
                           "\" has no LevelController at its root; back to the menu");
        if (level) scene().Destroy(level);
        OnLevelLoadFailed(targetLevelID);
        co_return;
    }
    // The controller and its number are set before OnLevelStarted is raised, so a handler that
    // asks CurrentLevelId gets the new level.
    currentLevel = controller;
    controller->id = targetLevelID;
    if (controller->helpAvailable && !controller->helpController)
        engine::Log::Warning("GameManager: level " + std::to_string(targetLevelID) +
                             " has no usable walkthrough; it plays without help");
    GameEvents::OnLevelStarted.Raise(targetLevelID);
    if (sceneHolder) level->transform()->SetParent(sceneHolder->transform(), true);
    // The room's pictures are made on the workers behind the cover, which lifts only once they
    // are all on the GPU: no frame of the room is dropped or shown half-drawn.
    const engine::PictureBatch pictures =
        scene().System<engine::Pictures>().Prepare(*level, LevelsManager::LevelPath(targetLevelID));

    char number[16];
    // Level 7 adds " 007" to the translated caption.
    std::snprintf(number, sizeof number, " %03d", targetLevelID);
    if (inventoryController)
        inventoryController->SetLevelName(Texts().Get("Inventory.Level") + number);

    // Set by SkipLevel: the rewarded video for the skip is shown here, behind the cover. The flag
    // is cleared before the wait so that one skip brings one video.
    if (isLevelSkipped) {
        isLevelSkipped = false;
        if (_adController) co_await _adController->ShowAndWaitForClose(AdType::RewardedVideo);
    }
    // The comparison is strict: with a setting of 5, level 5 has no interstitial and level 6 is
    // the first that does. A skip into such a level shows both ads, one after the other.
    if (targetLevelID > Config::Instance().AdsFirstLevel() && _adController)
        co_await _adController->ShowAndWaitForClose(AdType::Interstitial);

    // The pictures were requested before the ads and are awaited only now, so the time spent on
    // ads also serves the loading.
    co_await pictures;
    if (engine::CanvasGroup* cover = blackHoverBetweenLevels.get()) {
        // The room is ready: the caption goes, and the room takes touches while the cover
        // clears (a tutorial message shown at the room's start answers at once).
        ShowLoadingCaption(false);
        cover->blocksRaycasts = false;
        // currentLevel is read again inside the callback, because the room may have been left
        // while the cover was clearing.
        engine::tween::Fade(cover, 0, COVER_FADE).OnComplete([this] {
            if (currentLevel) lastPlayedLevel = currentLevel->id;
            HelpManager* help = HelpManager::Instance();
            const bool helpRunning = help && help->HelpVisible();
            // The rating dialog needs an exact match with the stored level number, or with the
            // configured first one when none is stored. It stays away while help is on screen.
            if (currentLevel && !helpRunning &&
                currentLevel->id ==
                    Prefs().GetInt("RateOnLevel", Config::Instance().RateFirstLevel()))
                ShowRateDialog();
        });
    }
    // There is no wait between the start of the fade and these lines, so the menu and inventory
    // switch over while the cover is still practically opaque.
    if (menu && menu->activeSelf()) menu->SetActive(false);
    if (inventory && !inventory->activeSelf()) inventory->SetActive(true);
    isLevelSkipped = false;
    // RestartLevelInHelpMode only raises the flag; the walkthrough can start no earlier than here,
    // since it belongs to the new room's controller.
    if (controller->helpController && _isLevelLoadingInHelpMode) {
        if (HelpManager* help = HelpManager::Instance())
            help->InitializeHelp(controller->helpController);
        // The walkthrough is the room's help now: the hint character's balloon, which its
        // filter would keep from being dismissed, must not cover the touch points.
        if (Master* master = Master::Instance()) master->gameObject()->SetActive(false);
        _isLevelLoadingInHelpMode = false;
    }
    // Done after the old room is gone and the new one is in place, so that what the new room uses
    // already counts as used.
    scene().System<engine::Assets>().UnloadUnused();
    // Brings back the banner that LoadLevel hid.
    ShowBanner();
}

void GameManager::ShowLoadingCaption(bool shown) {
    if (engine::Text* caption = loadingText.get()) caption->gameObject()->SetActive(shown);
}

// Returns to the menu from behind the cover between levels. The menu is made active first, and the
// cover fades only when RevealMenu finds the menu's pictures ready.
void GameManager::OnLevelLoadFailed(int id) {
    (void)id;
    if (currentLevel) {
        scene().Destroy(currentLevel->gameObject());
        currentLevel = nullptr;
    }
    // Without this, the next level chosen from the menu would still bring up the skip's rewarded
    // video.
    isLevelSkipped = false;
    CleanHelp();
    ShowLoadingCaption(false);
    if (menu && !menu->activeSelf()) menu->SetActive(true);
    if (inventory && inventory->activeSelf()) inventory->SetActive(false);
    if (engine::CanvasGroup* cover = blackHoverBetweenLevels.get())
        StartRoutine(RevealMenu([cover] {
            // Touches stay blocked until the fade has ended, unlike OnShowMenuHideComplete, which
            // lets them through as its fade begins.
            engine::tween::Fade(cover, 0, COVER_FADE).OnComplete([cover] {
                cover->blocksRaycasts = false;
            });
        }));
    if (EventsManager* bus = EventsManager::Instance()) bus->ExecuteEvent("ShowMenu");
    // The player is told, not just dropped back on the menu.
    if (MenuNotice* notice = menu ? menu->GetComponentInChildren<MenuNotice>(true) : nullptr)
        notice->Show();
    ShowBanner();
}

// --- Completing, continuing, skipping, restarting

void GameManager::AnnounceLevelState(int id) {
    // One member serves every announcement and handlers get its address. The bus delivers before
    // returning, so a handler must read the number at once: the next announcement overwrites it.
    changeLevelStateArg.levelID = id;
    if (EventsManager* bus = EventsManager::Instance())
        bus->ExecuteEvent("ChangeLevelState", &changeLevelStateArg);
}

// Moves a level from closed to opened and never lowers one already opened or completed. It returns
// true only when it changed something, and leaves saving to the caller, so that several writes
// share one Save.
bool GameManager::OpenLevelIfClosed(int id) {
    engine::PrefsStore& prefs = Prefs();
    if (prefs.GetInt(LevelStateKey(id), LevelButton::STATE_CLOSED) != LevelButton::STATE_CLOSED)
        return false;
    prefs.SetInt(LevelStateKey(id), LevelButton::STATE_OPENED);
    AnnounceLevelState(id);
    return true;
}

void GameManager::CompleteLevel() {
    // The congratulation is not drawn over a message still open: it closes first, and what it
    // would have led to is moot now that the room is solved.
    if (TutorialController* tutorial = TutorialController::Instance(scene());
        tutorial && tutorial->Shown())
        tutorial->Reset();
    PlaySound("Applauds");
    if (completeLevelSystems.size() < 2)
        engine::Log::WarningOnce("GameManager: completeLevelSystems needs two particle effects");
    // At most two effects are played, and empty slots are skipped.
    for (size_t i = 0; i < completeLevelSystems.size() && i < 2; ++i)
        if (completeLevelSystems[i]) completeLevelSystems[i]->Play();
    // With no room loaded the sound and effects still play, but there is no progress to record.
    if (!currentLevel) return;
    RecordLevelCompleted(currentLevel->id);
}

// The state is written before the events go out, so a listener that reads it sees the level
// completed. Finishing level 7 marks 7 completed, opens 8 if it was closed, and saves both
// together.
void GameManager::RecordLevelCompleted(int n) {
    engine::PrefsStore& prefs = Prefs();
    prefs.SetInt(LevelStateKey(n), LevelButton::STATE_COMPLETED);
    GameEvents::OnLevelCompleted.Raise(n);
    AnnounceLevelState(n);
    OpenLevelIfClosed(n + 1);  // after the last level this writes the entry of level 101
    prefs.Save();
}

// Keeps a solved room from losing its completion when the player leaves before it was recorded.
// The flag is up only during CompleteOnLeave, so code reached from that call can tell it from an
// ordinary finish.
void GameManager::CompleteLevelBeingLeft() {
    if (!currentLevel || !currentLevel->CompletionPending()) return;
    _completingOnLeave = true;
    currentLevel->CompleteOnLeave();
    _completingOnLeave = false;
}

// Continues at the highest opened level, not the first unfinished one: with 1 to 12 completed and
// 13 opened it loads 13, and gaps below do not matter. The scan goes one past the last level,
// because completing the last one opens that extra entry.
void GameManager::ContinueGame() {
    PlaySound("Tap");
    int highest = 0;
    for (int n = 1; n <= TOTAL_LEVELS + 1; ++n)
        if (Prefs().GetInt(LevelStateKey(n), LevelButton::STATE_CLOSED) >=
            LevelButton::STATE_OPENED)
            highest = n;
    // Reaching the extra entry means that the last level has been completed. With nothing opened
    // at all, level 1 is loaded.
    if (highest > TOTAL_LEVELS)
        ShowLastDialog();
    else
        LoadLevel(highest == 0 ? 1 : highest);
}

void GameManager::SkipLevel() {
    if (!currentLevel) return;
    // A room already solved counts as completed even when it is left by skipping.
    CompleteLevelBeingLeft();
    const int id = currentLevel->id;
    // The last level has no successor, so nothing is marked as skipped and no video becomes due.
    if (id + 1 > TOTAL_LEVELS) {
        ShowLastDialog();
        return;
    }
    GameEvents::OnLevelSkipped.Raise(id);
    // Must be set before LoadLevel, because CompleteLevelLoading reads it to decide on the
    // rewarded video.
    isLevelSkipped = true;
    OpenLevelIfClosed(id + 1);
    Prefs().Save();
    LoadLevel(id + 1);
    // LoadLevel cleans the help only once the cover is opaque; this clears it from the screen as
    // the fade begins.
    CleanHelp();
}

void GameManager::RestartLevel() {
    // After a return to the menu both are empty, so a late restart call does nothing.
    if (!currentLevelTemplate || !currentLevel) return;
    LoadLevel(currentLevel->id);
    CleanHelp();
}

void GameManager::RestartLevelInHelpMode() {
    if (!currentLevelTemplate || !currentLevel) return;
    // The video is started without waiting for it to close, so the reload goes on at the same
    // time.
    if (_adController) _adController->Show(AdType::RewardedVideo);
    _isLevelLoadingInHelpMode = true;
    LoadLevel(currentLevel->id);
}

// --- The menu

void GameManager::ShowMainMenu() {
    // Comes first, since the room is destroyed once the cover is opaque and its completion could
    // not be recorded after that.
    CompleteLevelBeingLeft();
    HideBanner();
    engine::CanvasGroup* cover = blackHover.get();
    if (cover) cover->blocksRaycasts = true;
    if (inventoryController) inventoryController->Cleanup();
    auto whenOpaque = [this] {
        GameEvents::OnLoadingScreenShown.Raise();
        // Start fills this in with OnShowMenuHideComplete; while it is empty the menu swap does
        // not happen.
        if (onShowMenuHideComplete) onShowMenuHideComplete();
    };
    if (cover)
        engine::tween::Fade(cover, 1, COVER_FADE).OnComplete(whenOpaque);
    else
        whenOpaque();
    CleanHelp();
}

// Holds the cover until the menu's pictures are ready, then calls lift. The function is taken by
// value so that it lives in the routine across the wait. With no menu there is nothing to prepare
// and lift runs at once.
engine::Routine GameManager::RevealMenu(std::function<void()> lift) {
    if (engine::GameObject* shown = menu.get()) {
        // On a fixed step the batch is ready at once, so scripted runs lift the cover in the
        // same frame as ever.
        const engine::PictureBatch pictures =
            scene().System<engine::Pictures>().Prepare(*shown, "menu");
        co_await pictures;
    }
    lift();
}

void GameManager::OnShowMenuHideComplete() {
    if (currentLevel) {
        scene().Destroy(currentLevel->gameObject());
        currentLevel = nullptr;
    }
    // The menu has no room to restart: the room's template need not outlive it.
    currentLevelTemplate.reset();
    // Must follow the release of the template above, which would otherwise still hold on to the
    // room's assets.
    scene().System<engine::Assets>().UnloadUnused();
    if (inventoryController) inventoryController->Cleanup();
    // The menu is switched on before RevealMenu prepares its pictures, and both happen while the
    // cover still hides the screen.
    if (menu && !menu->activeSelf()) menu->SetActive(true);
    if (engine::CanvasGroup* cover = blackHover.get())
        StartRoutine(RevealMenu([cover] {
            engine::tween::Fade(cover, 0, COVER_FADE);
            cover->blocksRaycasts = false;
        }));
    if (inventory && inventory->activeSelf()) inventory->SetActive(false);
    CleanHelp();
    if (EventsManager* bus = EventsManager::Instance()) bus->ExecuteEvent("ShowMenu");
    ShowBanner();
}

// Only raises the notification: the room stays loaded and no progress is written.
void GameManager::FailLevel() {
    if (currentLevel) GameEvents::OnLevelFailed.Raise(currentLevel->id);
}

// Objects that carry the tag but have no LevelButton are passed over.
void GameManager::UpdateLevelButtons() {
    for (engine::GameObject* o : scene().FindGameObjectsWithTag("LevelButton")) {
        if (auto* button = o->GetComponent<LevelButton>()) {
            // The state is read first so that the view is drawn from the fresh value.
            button->ReadState();
            button->UpdateButtonView();
        }
    }
}
