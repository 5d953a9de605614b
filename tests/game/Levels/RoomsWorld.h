// The real game for the room tests: the main scene from assets/scenes/Main.json with the real
// level templates, texts and synthesised sounds, a fresh store, and a script host that plays
// through the real input path. A test enters a room the way the game does (a level button's
// LoadLevel, or the help video's restart in help mode) and then plays its script.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/automation/EngineScriptHost.h"
#include "engine/core/Scene.h"
#include "engine/platform/PrefsStore.h"
#include "game/Core/GameManager.h"

namespace roomstest {

struct RoomsOptions {
    std::map<std::string, int> stored{};  // store contents before the start
    bool ads = false;                     // the scene's house ad network serves ads
    int frameRate = 60;                   // frames a second of the fixed step
};

class RoomsWorld {
public:
    explicit RoomsWorld(RoomsOptions options = {});
    ~RoomsWorld();

    // The store of a player who has agreed to the privacy policy and may enter room `id`
    // (the rooms before it completed).
    static RoomsOptions PlayerAt(int id);

    GameManager& game() const { return *GameManager::Instance(); }
    engine::PrefsStore& prefs();
    engine::GameObject* Find(const std::string& path) const { return scene.Find(path, true); }
    // The object of room `id` at `path` inside it ("Fridge").
    engine::GameObject* InRoom(int id, const std::string& path) const;
    int Plays(const std::string& clip) const;
    // Log lines since the world was made.
    const std::vector<std::string>& logLines() const { return _log; }

    void Run(float seconds) { scene.Advance(seconds); }
    // Loads the room as its level button does and runs until it can be played (false after 10 s).
    bool Enter(int id);
    // Enters the room, then restarts it in help mode, as the help dialog's video does.
    bool EnterInHelpMode(int id);
    // Builds the template `file` (an asset path below game/Levels, such as
    // "Level007/tests/fixtures/Level007OneButton") as level `id` through the game's own loading
    // step (the template a broken room would ship), and runs until it can be played.
    bool EnterTestRoom(int id, const std::string& file);
    bool WaitForLevel(int id);

    // A play script from text; the failure, or empty when it passed.
    std::string Play(const std::string& script);
    // A script file: a bare name is one of tests/game/Levels/scripts, a relative path is taken
    // from the source tree, an absolute one as it is.
    std::string PlayFile(const std::filesystem::path& name);
    // The tests folder of room `id`: game/Levels/LevelNNN/tests.
    static std::filesystem::path RoomTests(int id);

    engine::Scene scene;
    engine::EngineScriptHost host{scene};

private:
    std::filesystem::path _store;
    std::vector<std::string> _log;
    int _frameRate = 60;
};

}  // namespace roomstest
