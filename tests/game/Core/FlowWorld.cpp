/*
 * Builds a throwaway asset root of symbolic links, a preferences store and a hooked-up platform,
 * then loads the main scene and ticks it once so tests can drive the real game. The constructor's
 * order matters: links, stored values and platform hooks must be in place before the scene loads,
 * and the recording ad adapter is put in after the first frame. The other methods look up
 * interface objects, run frames until a state is reached, or play scripts through the host. The
 * destructor undoes the process-wide changes, so worlds can follow one another in one process.
 */
#include "FlowWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptCommandLine.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameEvents.h"
#include "game/Core/LevelController.h"
#include "game/Extensions/Ads/Api/AdController.h"

namespace fs = std::filesystem;
using Vandrel::Extensions::Ads::Api::AdController;
using Vandrel::Extensions::Ads::Api::AdTypeName;

namespace flowtest {

namespace {
const fs::path SOURCE = KEYHOLE_SOURCE_DIR;
const fs::path LEVELS = SOURCE / "tests/game/Core/levels";
// Together with the process id this gives each world its own directory, both within one test
// program and between programs running side by side.
std::atomic<int> worlds{0};

void ResetNotifications() {
    DefaultNamespace::GameEvents::Reset();
    AudioManager::ResetNotifications();
    AdController::ResetNotifications();
}
}  // namespace

bool RecordingAdapter::Show(AdType type) {
    calls.push_back("Show " + AdTypeName(type));
    return true;
}
bool RecordingAdapter::Hide(AdType type) {
    calls.push_back("Hide " + AdTypeName(type));
    // Only a banner reports that something was hidden; the call is recorded for the other kinds
    // too.
    return type == AdType::Banner;
}
bool RecordingAdapter::CanShow(AdType type) {
    calls.push_back("CanShow " + AdTypeName(type));
    // The question is recorded before it is answered, so a refused kind still shows up in the
    // calls.
    return !notReady.count(type);
}
int RecordingAdapter::Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
}

// Both ends are included: Rooms(1, 2) gives levels 1 and 2, and a first above last gives an empty
// map.
std::map<int, std::string> Rooms(int first, int last, const std::string& file) {
    std::map<int, std::string> rooms;
    for (int id = first; id <= last; ++id) rooms[id] = file;
    return rooms;
}

FlowWorld::FlowWorld(FlowOptions options) {
    ResetNotifications();
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
        _log.emplace_back(line);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    if (!options.houseAds) setenv("KEYHOLE_ADS", "off", 1);

    // The game's assets, with the test rooms in place of its levels.
    _root = fs::path(KEYHOLE_BINARY_DIR) /
            ("flow_world_" + std::to_string(::getpid()) + "_" + std::to_string(worlds++));
    // An earlier process with the same id may have left this directory behind, and creating a link
    // over an existing name throws.
    fs::remove_all(_root);
    fs::create_directories(_root / "Levels");
    // Everything but Levels is linked to the real assets. Levels stays a real directory, so it
    // holds just the rooms asked for.
    for (const auto& entry : fs::directory_iterator(SOURCE / "assets"))
        if (entry.path().filename() != "Levels")
            fs::create_directory_symlink(entry.path(), _root / entry.path().filename());
    fs::create_directory_symlink(LEVELS / "Help", _root / "Help");
    for (const auto& [id, file] : options.levels) {
        char name[32];
        // The id is padded to three digits, so 5 becomes Level005.json and 100 becomes
        // Level100.json.
        std::snprintf(name, sizeof name, "Level%03d.json", id);
        fs::create_symlink(LEVELS / (file + ".json"), _root / "Levels" / name);
    }

    scene.time().SetFixedStep(1.0f / 60.0f);
    auto& platform = scene.System<engine::Platform>();
    fs::create_directories(_root / "store");
    platform.SetPrefs(engine::PrefsStore::Open(_root / "store"));
    // A player who agreed to the privacy policy before, unless the test says otherwise.
    platform.prefs().SetInt("PrivacyPolicy.UserAgree", 1);
    // Written after the consent default, so a test can override that key through its own stored
    // values.
    for (const auto& [key, value] : options.stored) platform.prefs().SetInt(key, value);
    for (const auto& [key, value] : options.storedTexts) platform.prefs().SetString(key, value);
    platform.prefs().Save();
    // The language is copied into the lambda because options ends with the constructor while the
    // hook stays on the platform.
    platform.systemLanguageOverride = [language = options.systemLanguage] { return language; };
    platform.onOpenUrl = [this](const std::string& url) {
        _urls.push_back(url);
        return true;
    };
    platform.texts().LoadAll(SOURCE / "assets");
    host.SetStore(&platform.prefs());
    host.SetLevelQuery([] { return GameManager::CurrentLevelId(); });

    auto& assets = scene.System<engine::Assets>();
    assets.SetRoot(_root, "assets");
    assets.AddRoot(KEYHOLE_SOUNDS_DIR, "sounds");
    const auto roots = assets.LoadScene("scenes/Main");
    EXPECT_FALSE(roots.empty()) << "the main scene did not load";
    scene.Tick(0);  // the first frame: start-up
    if (!options.houseAds && GameManager::Instance())
        game()._adController = std::make_unique<AdController>(&ads);
}

FlowWorld::~FlowWorld() {
    // The controller was given a pointer to ads, which is declared after scene and so destroyed
    // before it. Dropping the controller here keeps it from outliving its adapter.
    if (auto* game = GameManager::Instance()) game->_adController.reset();
    scene.System<engine::Platform>().prefs().Save();
    // The sink captures this and appends to _log, so it has to be replaced before the members go.
    engine::Log::SetSink({});
    ResetNotifications();
    unsetenv("KEYHOLE_ADS");
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor. Links are
    // removed as links; the assets they point to stay.
    fs::remove_all(_root, ec);
}

engine::PrefsStore& FlowWorld::prefs() {
    return scene.System<engine::Platform>().prefs();
}

bool FlowWorld::Active(const std::string& path) const {
    engine::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
}

float FlowWorld::Alpha(const std::string& coverPath) const {
    engine::GameObject* o = Find(coverPath);
    auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
    // A missing object or group gives -1, so a wait for opacity 0 can't pass on a wrong path.
    return group ? group->alpha : -1;
}

bool FlowWorld::Blocking(const std::string& coverPath) const {
    engine::GameObject* o = Find(coverPath);
    auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->blocksRaycasts;
}

int FlowWorld::Plays(const std::string& clip) const {
    const auto* audio = scene.FindSystem<engine::AudioSystem>();
    return audio ? static_cast<int>(audio->CountPlays(clip)) : 0;
}

void FlowWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Tick(0);
}

bool FlowWorld::WaitForLevel(int id) {
    // At the fixed step of 1/60 s, 600 frames make ten seconds. The state is checked before each
    // tick, so a level already in play returns at once.
    for (int i = 0; i < 600; ++i) {
        if (GameManager::CurrentLevelId() == id && Alpha("/Interface/BetweenLevels") == 0 &&
            !Blocking("/Interface/BetweenLevels") && game().lastPlayedLevel == id)
            return true;
        scene.Tick(0);
    }
    return false;
}

bool FlowWorld::WaitForMenu() {
    for (int i = 0; i < 600; ++i) {
        if (!GameManager::CurrentLevelId() && Active("/Interface/MainMenu") &&
            Alpha("/Interface/BlackHover") == 0 && !Blocking("/Interface/BlackHover") &&
            Alpha("/Interface/BetweenLevels") == 0 && !Blocking("/Interface/BetweenLevels"))
            return true;
        scene.Tick(0);
    }
    return false;
}

void FlowWorld::SolveAndCelebrate() {
    // A failed ASSERT leaves only this function; the calling test carries on unless it checks for
    // fatal failures itself.
    ASSERT_TRUE(game().GetCurrentLevel());
    game().GetCurrentLevel()->OpenRoom();
    Run(1.2f);  // the door fades
    Run(2.5f);  // the congratulation plays
}

std::string FlowWorld::Play(const std::string& script) {
    engine::ScriptParseResult parsed = engine::ScriptParser::Parse(script, "flow.kh");
    // Only the first parse error is returned, and nothing of the script is run.
    if (!parsed.ok()) return parsed.errors.front();
    std::ostringstream out;
    engine::ScriptOutcome r = engine::ScriptRunner(host, out).Run(parsed.script);
    return r.passed ? std::string() : r.message;
}

std::string FlowWorld::PlayFile(const std::string& name) {
    std::ostringstream out, err;
    const fs::path file = SOURCE / "tests/game/Core/scripts" / name;
    const int status = engine::RunScript(file.string(), host, out, err);
    return status == engine::SCRIPT_EXIT_PASSED ? std::string() : err.str() + out.str();
}

}  // namespace flowtest
