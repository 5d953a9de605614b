// The game manager's dialogs with the dark cover behind them, the two sound settings, rating and
// the links that leave the game, and the interface language.
#include <algorithm>
#include <cctype>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Core/Config.h"
#include "game/Core/GameEvents.h"
#include "game/Core/GameLinks.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Core/MultilangLabel.h"
#include "game/Help/HelpManager.h"
#include "game/UI/LevelButton.h"
#include "game/UI/PanelSlide.h"

using DefaultNamespace::GameEvents;
using Vandrel::Extensions::Ads::Api::AdType;

namespace {
// One duration drives both the panel's slide and the cover's fade, so the dimming and the movement
// run side by side.
constexpr float DIALOG_SLIDE = 0.5f;
constexpr float DIALOG_SHOWN_Y = 100;
constexpr float DIALOG_HIDDEN_Y = 800;
constexpr float COVER_DIM = 0.7f;
// It lies above TOTAL_LEVELS (100), so no level number reaches it.
constexpr int RATED = 999;  // the level at which a player who rated is asked again: none

engine::Tween SlideTo(engine::GameObject* dialog, float y) {
    return SlidePanelTo(dialog->transform(), y, DIALOG_SLIDE);
}

void HideHelpLayer() {
    if (HelpManager* help = HelpManager::Instance()) help->Hide();
}
void ShowHelpLayer() {
    if (HelpManager* help = HelpManager::Instance()) help->Show();
}
}  // namespace

// --- Dialogs

// While any dialog is up the walkthrough steps aside: its filter lets presses through only at
// the frame's touch points, so a dialog under it could never be answered or closed. It comes
// back when the last dialog has gone, so a dialog that opens as another closes (Pause, then
// Skip) keeps it away.
void GameManager::DialogUp(const engine::GameObject* which) {
    // A dialog shown twice is entered once, so a single DialogDown is enough to remove it. The
    // pointers serve only as identities here and are not dereferenced.
    if (std::find(_dialogsUp.begin(), _dialogsUp.end(), which) == _dialogsUp.end())
        _dialogsUp.push_back(which);
    HideHelpLayer();
}

void GameManager::DialogDown(const engine::GameObject* which) {
    // Erasing a pointer that is not in the list, null included, changes nothing. With two entries
    // up, removing one leaves the help layer away; removing the second brings it back.
    std::erase(_dialogsUp, which);
    if (_dialogsUp.empty()) ShowHelpLayer();
}

void GameManager::ShowDialog(engine::GameObject* dialog, bool tap) {
    // A missing dialog returns before the list or the cover is touched; otherwise the cover would
    // block input with no panel to close.
    if (!dialog) return;
    DialogUp(dialog);
    dialog->SetActive(true);
    if (tap) PlaySound("Tap");
    engine::CanvasGroup* cover = blackHover.get();
    // Presses are blocked at once rather than when the fade ends, so nothing behind can be tapped
    // while the panel is still sliding in.
    if (cover) cover->blocksRaycasts = true;
    SlideTo(dialog, DIALOG_SHOWN_Y);
    if (cover) engine::tween::Fade(cover, COVER_DIM, DIALOG_SLIDE);
}

void GameManager::HideDialog(engine::GameObject* dialog, bool tap) {
    if (tap) PlaySound("Tap");
    // This and the cover's release come before the null check below, so even a missing dialog
    // gives back the screen and the help layer.
    DialogDown(dialog);
    engine::CanvasGroup* cover = blackHover.get();
    if (cover) {
        cover->blocksRaycasts = false;
        engine::tween::Fade(cover, 0, DIALOG_SLIDE);
    }
    if (!dialog) return;
    // The completion runs half a second later, so it holds a Ref and tests it instead of relying
    // on the raw pointer still being good.
    engine::Ref<engine::GameObject> target = dialog;
    SlideTo(dialog, DIALOG_HIDDEN_Y).OnComplete([target] {
        if (target) target->SetActive(false);
    });
}

void GameManager::ShowPauseDialog() {
    ShowDialog(pauseDialog, true);
}

void GameManager::HidePauseDialog() {
    HideDialog(pauseDialog, true);
}

void GameManager::ShowHelpDialog() {
    // Handlers receive 0 when no level is being played.
    const int id = currentLevel ? currentLevel->id : 0;
    GameEvents::OnHelpRequested.Raise(id);
    // The tab chosen last time may still be on, so all three go off before one is picked.
    for (engine::GameObject* tab : {tabNoHelp.get(), tabAds.get(), tabNoAds.get()})
        if (tab) tab->SetActive(false);
    engine::GameObject* shown = nullptr;
    // A room without a walkthrough gets tabNoHelp whatever the state of the ads. With a
    // walkthrough, the tab depends on whether a rewarded video can be shown at this moment.
    if (!currentLevel || !currentLevel->helpController)
        shown = tabNoHelp.get();
    else if (CanShowRewardedVideo())
        shown = tabAds.get();
    else
        shown = tabNoAds.get();
    if (shown) shown->SetActive(true);
    ShowDialog(helpDialog, true);
}

void GameManager::HideHelpDialog() {
    HideDialog(helpDialog, true);
}

void GameManager::ShowRateDialog() {
    ShowDialog(rateUsDialog, false);
}

void GameManager::HideRateDialog() {
    HideDialog(rateUsDialog, false);
}

void GameManager::ShowRewardedConfirmDialog() {
    // With no video to watch the skip is simply granted.
    if (!CanShowRewardedVideo()) {
        SkipLevel();
        return;
    }
    ShowDialog(rewardedDialog, false);
}

void GameManager::HideRewardedConfirmDialog() {
    HideDialog(rewardedDialog, false);
}

void GameManager::ShowLastDialog() {
    ShowDialog(lastLevelDialog, false);
}

void GameManager::HideLastDialog() {
    HideDialog(lastLevelDialog, false);
}

void GameManager::ShowHover() {
    // The bare cover is a dialog's too (the privacy consent, the achievements).
    if (engine::CanvasGroup* cover = blackHover.get()) {
        // The cover's own object stands in the list as if it were a dialog. The help layer
        // therefore stays away until HideHover, even if a real dialog closes in between.
        DialogUp(cover->gameObject());
        cover->blocksRaycasts = true;
        engine::tween::Fade(cover, COVER_DIM, DIALOG_SLIDE);
    }
}

void GameManager::HideHover() {
    if (engine::CanvasGroup* cover = blackHover.get()) {
        DialogDown(cover->gameObject());
        cover->blocksRaycasts = false;
        engine::tween::Fade(cover, 0, DIALOG_SLIDE);
    }
}

// --- Settings, rating and links

void GameManager::SetSound(int state) {
    // The value is stored as given, without a range check; callers pass AUDIO_STATE_ON (0) or
    // AUDIO_STATE_OFF (1).
    Prefs().SetInt("AUDIO_SOUND_STATE", state);
    Prefs().Save();
}

void GameManager::SetMusic(int state) {
    Prefs().SetInt("AUDIO_MUSIC_STATE", state);
    Prefs().Save();
}

void GameManager::RateTheGame() {
    PlaySound("Tap");
    // Stored and saved before the link is opened, so the answer is kept even when there are no
    // links to open.
    Prefs().SetInt("RateOnLevel", RATED);
    Prefs().Save();
    OpenLink(&GameLinks::store, "store page");
}

void GameManager::RateLater() {
    const int level = Prefs().GetInt("RateOnLevel", Config::Instance().RateFirstLevel());
    // Counts on from the stored level, not from the one being played: a stored 10 with a frequency
    // of 5 becomes 15. With nothing stored, the configured first level is the base.
    Prefs().SetInt("RateOnLevel", level + Config::Instance().RateFrequency());
    Prefs().Save();
}

void GameManager::OpenOK() {
    OpenLink(&GameLinks::odnoklassniki, "Odnoklassniki page");
}

void GameManager::OpenVK() {
    OpenLink(&GameLinks::vkontakte, "VKontakte page");
}

void GameManager::OpenFB() {
    OpenLink(&GameLinks::facebook, "Facebook page");
}

void GameManager::OpenPrivacyPolicy() {
    OpenLink(&GameLinks::privacy, "privacy site");
}

void GameManager::OpenLink(const std::string GameLinks::*link, const char* what) {
    // The links are loaded on first use and then kept. After a failed load the pointer stays null,
    // so the next call tries again.
    if (!_links) _links = GameLinks::Load(scene().System<engine::Assets>());
    if (!_links) {
        engine::Log::WarningOnce(std::string("GameManager: no links to open the ") + what +
                                 " with");
        return;
    }
    // `link` selects which address of the loaded GameLinks to open. std::shared_ptr has no ->*
    // operator, hence the raw pointer.
    scene().System<engine::Platform>().OpenUrl(_links.get()->*link);
}

// --- Language

std::string GameManager::GetDefaultLanguage() {
    std::string code = scene().System<engine::Platform>().SystemLanguage();
    // "uk", "uk-UA" and "uk_UA.UTF-8" all name Ukrainian.
    code = code.substr(0, code.find_first_of("-_.@"));
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // An empty code matches none of the three and gives "en-US".
    return code == "ru" || code == "be" || code == "uk" ? "ru" : "en-US";
}

void GameManager::ChangeLanguage() {
    // A two-way switch: any current language other than "en-US" leads to "en-US".
    const std::string next = Texts().CurrentLanguage() == "en-US" ? "ru" : "en-US";
    Texts().SetLanguage(next);
    Prefs().SetString("lang", next);
    Prefs().Save();
    PlaySound("Tap");
}

void GameManager::Relabel(engine::Text* text, const std::string& key,
                          engine::TextCatalog& catalog) {
    // Captions that were not found are skipped, so a scene without one of them still gets the
    // others translated.
    if (text) text->text = catalog.Get(key);
}

void GameManager::OnChangeLanguage(engine::TextCatalog& catalog) {
    // Completing a level opens the next, so level 2 still closed, or never stored, means that
    // level 1 has not been finished and the button offers a new game.
    const bool fresh =
        Prefs().GetInt(LevelStateKey(2), LevelButton::STATE_CLOSED) == LevelButton::STATE_CLOSED;
    Relabel(continueButtonText, fresh ? "NewGame" : "Continue", catalog);
    Relabel(levelsButtonText, "Levels", catalog);
    Relabel(exitButtonText, "Exit", catalog);
    Relabel(pauseDialogTitleText, "Pause.Title", catalog);
    Relabel(pauseDialogSoundsText, "Pause.Sounds", catalog);
    Relabel(pauseDialogMusicText, "Pause.Music", catalog);
    Relabel(pauseDialogContinueText, "Continue", catalog);
    Relabel(pauseDialogSkipText, "Pause.Skip", catalog);
    Relabel(pauseDialogRestartText, "Pause.Restart", catalog);
    Relabel(pauseDialogMenuText, "Pause.Menu", catalog);
    Relabel(helpDialogTitleText, "Help.Title", catalog);
    Relabel(helpDialogHintText, "Help.Hint", catalog);
    Relabel(helpDialogContinueText, "Continue", catalog);
    Relabel(loadingText, "Loading", catalog);
    if (!multilanguageLabels) return;
    // Adding to the vector during the loop could reallocate it and invalidate the iterators. A
    // label registered meanwhile is not visited in this pass.
    const auto labels = *multilanguageLabels;  // a label may register another while relabelling
    for (const auto& label : labels)
        if (label) label->OnLanguageChanged();
}

void GameManager::RegisterMultilanguageLabel(MultilangLabel* label) {
    if (!label) return;
    if (!multilanguageLabels)
        multilanguageLabels = std::make_unique<std::vector<engine::Ref<MultilangLabel>>>();
    // Registering the same label again is ignored, so it is relabelled once per language change
    // and keeps its first place in the order.
    for (const auto& known : *multilanguageLabels)
        if (known.get() == label) return;
    multilanguageLabels->push_back(label);
}
