/*
 * Runs the game from a throwaway store and steps it by hand for the tests. The constructor sets
 * process-wide state (log sink, KEYHOLE_ADS, static notifications), fills the store before the
 * main scene loads and runs the first frame; the destructor takes that state down again. The Enter
 * functions start a room and leave the waiting to WaitForLevel, after which Play and PlayFile send
 * a script through the host and return an empty string on success. Since the environment and the
 * notifications belong to the process, use worlds one after another.
 */
#include "RoomsWorld.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptCommandLine.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameEvents.h"
#include "game/Core/LevelController.h"
#include "game/Extensions/Ads/Api/AdController.h"

namespace fs = std::filesystem;

namespace roomstest {

namespace {
const fs::path SOURCE = KEYHOLE_SOURCE_DIR;
std::atomic<int> worlds{0};

void ResetNotifications() {
    DefaultNamespace::GameEvents::Reset();
    AudioManager::ResetNotifications();
    Vandrel::Extensions::Ads::Api::AdController::ResetNotifications();
}

// Gives -1 for a missing object or group, so WaitForLevel's test for an alpha of 0 cannot pass
// when the cover was not found.
float Alpha(engine::GameObject* o) {
    auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : -1;
}
bool Blocking(engine::GameObject* o) {
    auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->blocksRaycasts;
}
}  // namespace

RoomsOptions RoomsWorld::PlayerAt(int id) {
    RoomsOptions options;
    options.stored["PrivacyPolicy.UserAgree"] = 1;
    // For id 3 this stores state 2 for rooms 1 and 2, and the line after stores 1 for room 3. For
    // id 1 the loop does nothing.
    for (int level = 1; level < id; ++level) options.stored[GameManager::LevelStateKey(level)] = 2;
    options.stored[GameManager::LevelStateKey(id)] = 1;
    return options;
}

RoomsWorld::RoomsWorld(RoomsOptions options) {
    ResetNotifications();
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
        _log.emplace_back(line);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    setenv("KEYHOLE_ADS", options.ads ? "on" : "off", 1);

    // The process id keeps test processes running in parallel apart, and the counter does the same
    // for worlds within one process.
    _store = fs::path(KEYHOLE_BINARY_DIR) /
             ("rooms_world_" + std::to_string(::getpid()) + "_" + std::to_string(worlds++));
    // Process ids come round again, so a folder left by a run that crashed could otherwise hand
    // its prefs to this world.
    fs::remove_all(_store);
    fs::create_directories(_store);
    // Zero or a negative rate falls back to 60, which also keeps the division for the step away
    // from zero.
    _frameRate = options.frameRate > 0 ? options.frameRate : 60;
    scene.time().SetFixedStep(1.0f / static_cast<float>(_frameRate));
    auto& platform = scene.System<engine::Platform>();
    platform.SetPrefs(engine::PrefsStore::Open(_store));
    // The values must be in the store before LoadScene and the first tick, because start-up code
    // may read them.
    for (const auto& [key, value] : options.stored) platform.prefs().SetInt(key, value);
    platform.prefs().Save();
    platform.systemLanguageOverride = [] { return std::string("en"); };
    platform.onOpenUrl = [](const std::string&) { return true; };
    platform.texts().LoadAll(SOURCE / "assets");
    host.SetStore(&platform.prefs());
    host.SetLevelQuery([] { return GameManager::CurrentLevelId(); });

    auto& assets = scene.System<engine::Assets>();
    assets.SetRoot(SOURCE / "assets", "assets");
    assets.AddRoot(KEYHOLE_SOUNDS_DIR, "sounds");
    assets.AddRoot(SOURCE / "game/Levels", "game/Levels");  // the rooms' test templates
    if (assets.LoadScene("scenes/Main").empty())
        engine::Log::Error("RoomsWorld: the main scene did not load");
    scene.Tick(0);  // the first frame: start-up
}

RoomsWorld::~RoomsWorld() {
    scene.System<engine::Platform>().prefs().Save();
    // The sink captures this, and _log is declared after scene and so destroyed before it. Detach
    // the sink here, or a line logged while the scene goes down would be written to a dead vector.
    engine::Log::SetSink({});
    ResetNotifications();
    unsetenv("KEYHOLE_ADS");
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    fs::remove_all(_store, ec);
}

engine::PrefsStore& RoomsWorld::prefs() {
    return scene.System<engine::Platform>().prefs();
}

engine::GameObject* RoomsWorld::InRoom(int id, const std::string& path) const {
    char root[32];
    std::snprintf(root, sizeof root, "/SceneHolder/Level%03d/", id);
    return Find(root + path);
}

int RoomsWorld::Plays(const std::string& clip) const {
    const auto* audio = scene.FindSystem<engine::AudioSystem>();
    return audio ? static_cast<int>(audio->CountPlays(clip)) : 0;
}

bool RoomsWorld::WaitForLevel(int id) {
    engine::GameObject* cover = Find("/Interface/BetweenLevels");
    for (int i = 0; i < 10 * _frameRate; ++i) {
        // Tested before each tick, so a room that is already playable costs no frame. The limit
        // counts frames: at 144 Hz it is 1440 ticks, still 10 s of game time.
        if (GameManager::CurrentLevelId() == id && Alpha(cover) == 0 && !Blocking(cover) &&
            game().lastPlayedLevel == id)
            return true;
        scene.Tick(0);
    }
    return false;
}

bool RoomsWorld::Enter(int id) {
    if (!GameManager::Instance()) return false;
    game().LoadLevel(id);
    return WaitForLevel(id);
}

bool RoomsWorld::EnterInHelpMode(int id) {
    if (!Enter(id)) return false;
    game().lastPlayedLevel = -1;  // so that the wait sees the reloaded room
    game().RestartLevelInHelpMode();
    return WaitForLevel(id);
}

bool RoomsWorld::EnterTestRoom(int id, const std::string& file) {
    if (!GameManager::Instance()) return false;
    auto room = scene.System<engine::Assets>().Load<engine::Template>(file);
    if (!room) return false;  // the loader logged why
    // Hands the loaded template straight to the loading routine in place of LoadLevel; the wait
    // still goes by the id.
    game().StartRoutine(game().CompleteLevelLoading(id, room, false));
    return WaitForLevel(id);
}

std::string RoomsWorld::Play(const std::string& script) {
    engine::ScriptParseResult parsed = engine::ScriptParser::Parse(script, "room.kh");
    // A script that does not parse never runs, and only its first error is returned.
    if (!parsed.ok()) return parsed.errors.front();
    std::ostringstream out;
    engine::ScriptOutcome r = engine::ScriptRunner(host, out).Run(parsed.script);
    return r.passed ? std::string() : r.message;
}

fs::path RoomsWorld::RoomTests(int id) {
    char folder[32];
    std::snprintf(folder, sizeof folder, "Level%03d", id);
    return SOURCE / "game/Levels" / folder / "tests";
}

std::string RoomsWorld::PlayFile(const fs::path& name) {
    std::ostringstream out, err;
    // Joining an absolute path with operator/ discards SOURCE, so one expression serves both
    // relative and absolute names.
    const fs::path file =
        name.has_parent_path() ? SOURCE / name : SOURCE / "tests/game/Levels/scripts" / name;
    const int status = engine::RunScript(file.string(), host, out, err);
    return status == engine::SCRIPT_EXIT_PASSED ? std::string() : err.str() + out.str();
}

}  // namespace roomstest
