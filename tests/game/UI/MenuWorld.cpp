/*
 * Builds a playable menu scene in code and gives the tests short ways to drive and inspect it. The
 * constructor works in dependency order: log, clock, assets and stored values first, then camera,
 * input and events, then the interface, and the game manager last, since it is handed the covers
 * and dialogs made before it. One tick then runs the start-up. After that, tests move time with
 * Frames or Run, or send a script through Play, and read the results from the same scene and
 * store.
 */
#include "MenuWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameEvents.h"
#include "game/Core/GameManager.h"
#include "game/Extensions/Ads/Api/AdController.h"
#include "game/Input/ExtendedInputModule.h"
#include "game/Services/PrivacyPolicyDialogController.h"
#include "game/UI/BlackHoverController.h"
#include "game/UI/LevelButton.h"
#include "game/UI/MainMenuController.h"

using namespace engine;

namespace menutest {

namespace {
const std::string SOURCE = KEYHOLE_SOURCE_DIR;

// These registrations belong to the classes and not to a scene, so they would outlive one world
// and reach into the next. Both the constructor and the destructor clear them.
void ResetNotifications() {
    DefaultNamespace::GameEvents::Reset();
    AudioManager::ResetNotifications();
    Vandrel::Extensions::Ads::Api::AdController::ResetNotifications();
}

// With the anchors in opposite corners and no extra size, the rectangle takes exactly its parent's
// size and follows it.
RectTransform* Stretch(GameObject* o) {
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// A dialog as the game manager slides it: switched off, resting at 800, with the state machine
// that tells the dark cover when it has come in.
GameObject* Dialog(Scene& scene, const char* name, Transform* parent,
                   const std::shared_ptr<AnimatorController>& shown) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetActive(false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetSizeDelta({400, 300});
    rect->SetAnchoredPosition({0, 800});
    o->AddComponent<Image>();
    o->AddComponent<Animator>()->controller = shown;
    return o;
}
}  // namespace

MenuWorld::MenuWorld(const std::map<std::string, int>& stored, bool withPrivacy) {
    ResetNotifications();
    Log::SetSink([this](LogLevel, std::string_view line) {
        log.emplace_back(line);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    // A fixed step makes runs repeatable whatever the machine's speed: 0.6 seconds is 36 frames.
    scene.time().SetFixedStep(1.0f / 60.0f);
    auto& assets = scene.System<Assets>();
    assets.SetRoot(SOURCE + "/assets", "assets");
    assets.AddRoot(KEYHOLE_SOUNDS_DIR, "sounds");
    auto& platform = scene.System<Platform>();
    // The stored values must be in place before the menu and the manager exist, because their
    // start-up reads them, for example to choose the continue caption.
    for (const auto& [key, value] : stored) platform.prefs().SetInt(key, value);
    platform.prefs().Save();
    platform.systemLanguageOverride = [] { return std::string("en"); };
    platform.texts().LoadAll(SOURCE + "/assets");
    // Scripts check keys in the same store the game writes to, so "expect key" sees the game's
    // changes.
    host.SetStore(&platform.prefs());

    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetPixelSize(720, 1280);
    scene.System<EventSystem>();
    scene.CreateObject("EventSystem")->AddComponent<ExtendedInputModule>();
    scene.CreateObject("Events")->AddComponent<EventsManager>();
    // A missing audio template is tolerated and simply leaves the world without its manager,
    // whereas a missing menu template fails the test.
    if (auto audio = assets.Load<Template>("templates/AudioManager")) {
        GameObject* o = assets.Instantiate(*audio);
        o->name = "AudioManager";
    }

    GameObject* ui = scene.CreateObject("Interface");
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>();
    ui->AddComponent<GraphicRaycaster>();
    auto menuTemplate = assets.Load<Template>("templates/Interface/MainMenu");
    EXPECT_TRUE(menuTemplate);
    if (menuTemplate) assets.Instantiate(*menuTemplate, ui->transform());
    menu = MainMenuController::Instance();

    GameObject* hover = scene.CreateObject("BlackHover", ui->transform());
    // The cover is kept off while it is put together, so its controller already has the four
    // dialogs when it first becomes active.
    hover->SetActive(false);
    Stretch(hover);
    cover = hover->AddComponent<CanvasGroup>();
    // The cover starts invisible and lets taps through; its colour shows once the group's alpha is
    // raised.
    cover->alpha = 0;
    cover->blocksRaycasts = false;
    hover->AddComponent<Image>()->color = {0.07f, 0.05f, 0.04f, 1};
    overlay = hover->AddComponent<BlackHoverController>();
    GameObject* dialogs = scene.CreateObject("Dialogs", ui->transform());
    Stretch(dialogs);
    auto shown = assets.Load<AnimatorController>("anim/DialogShow.json");
    EXPECT_TRUE(shown);
    pause = Dialog(scene, "PauseDialog", dialogs->transform(), shown);
    help = Dialog(scene, "HelpDialog", dialogs->transform(), shown);
    rate = Dialog(scene, "RateDialog", dialogs->transform(), shown);
    last = Dialog(scene, "LastDialog", dialogs->transform(), shown);
    overlay->pauseDialog = pause;
    overlay->helpDialog = help;
    overlay->rateDialog = rate;
    overlay->lastLevelDialog = last;
    hover->SetActive(true);
    // Made after the dark cover under the same parent, the consent dialog lies in front of it and
    // its buttons can be tapped while the menu behind is blocked.
    if (withPrivacy) {
        auto dialog = assets.Load<Template>("templates/Interface/PrivacyDialog");
        EXPECT_TRUE(dialog);
        if (dialog)
            privacy = assets.Instantiate(*dialog, ui->transform())
                          ->GetComponent<PrivacyPolicyDialogController>();
    }
    GameObject* between = scene.CreateObject("LevelCover", ui->transform());
    Stretch(between);
    levelCover = between->AddComponent<CanvasGroup>();
    levelCover->alpha = 0;
    levelCover->blocksRaycasts = false;

    GameObject* manager = scene.CreateObject("GameManager");
    // Switched off for the same reason as the cover: the manager's start-up must find its fields
    // filled. The privacy field stays null when no consent dialog was asked for.
    manager->SetActive(false);
    game = manager->AddComponent<GameManager>();
    game->blackHover = cover;
    game->blackHoverBetweenLevels = levelCover;
    game->pauseDialog = pause;
    game->helpDialog = help;
    game->rateUsDialog = rate;
    game->lastLevelDialog = last;
    game->_privacyDialogController = privacy;
    manager->SetActive(true);
    scene.Tick(0);  // start-up: the level list is built
}

MenuWorld::~MenuWorld() {
    scene.System<Platform>().prefs().Save();
    // The sink holds a pointer to this object and appends to its log. Members are destroyed in
    // reverse order, the log before the scene, so a line written while the scene is torn down
    // would land in a dead vector if the sink were still set.
    Log::SetSink({});
    ResetNotifications();
}

PrefsStore& MenuWorld::prefs() {
    return scene.System<Platform>().prefs();
}

// True only if the object and all its parents are switched on. A path that finds nothing gives
// false, so a mistyped path passes an EXPECT_FALSE unnoticed.
bool MenuWorld::Active(const std::string& path) const {
    GameObject* o = Find(path);
    return o && o->activeInHierarchy();
}

// Id 7 looks for /Level007 under the list's content. The result is null for a level without a
// button, such as 101.
LevelButton* MenuWorld::Button(int id) const {
    char name[16];
    std::snprintf(name, sizeof name, "/Level%03d", id);
    GameObject* o = Find(CONTENT + std::string(name));
    return o ? o->GetComponent<LevelButton>() : nullptr;
}

// Without an audio system the answer is zero, not an error.
int MenuWorld::Plays(const std::string& clip) const {
    const auto* audio = scene.FindSystem<AudioSystem>();
    return audio ? static_cast<int>(audio->CountPlays(clip)) : 0;
}

void MenuWorld::Frames(int count) {
    // The zero is no pause: the fixed step decides how far each tick moves the clock.
    for (int i = 0; i < count; ++i) scene.Tick(0);
}

std::string MenuWorld::Play(const std::string& script) {
    auto parsed = ScriptParser::Parse(script, "menu.kh");
    // A script that does not parse never starts, and its first error is returned as the failure.
    if (!parsed.ok()) return parsed.errors.front();
    // The runner's own output is collected here and dropped; the caller gets just the outcome's
    // message.
    std::ostringstream out;
    ScriptRunner runner(host, out);
    const ScriptOutcome outcome = runner.Run(parsed.script);
    return outcome.passed ? std::string() : outcome.message;
}

}  // namespace menutest
