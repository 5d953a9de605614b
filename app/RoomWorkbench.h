// The room workbench of `keyhole --level N [--watch]`: the game starts straight in room N, and
// while watching, the room is reloaded in place whenever one of its files changes (its folder
// under assets/Levels, the shared templates it nests, the shared texts). A broken edit shows its
// error on screen and the last good room stays. The app knows the game only by its scene: the
// object "GameManager" loads levels through its registered LoadLevel.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class PrefsStore;
class Scene;
class Template;
}  // namespace engine

namespace keyhole {

class RoomWorkbench {
public:
    using Clock = std::chrono::steady_clock;
    // How often the files are looked at, in wall-clock time.
    static constexpr std::chrono::milliseconds POLL_INTERVAL{250};

    RoomWorkbench(engine::Scene& scene, std::filesystem::path assets, int level, bool watch);
    ~RoomWorkbench();

    // A store for trying room `level` at once: the privacy policy agreed to, the rooms before it
    // completed, it opened, and the language when one is given.
    static void PrepareScratchStore(engine::PrefsStore& store, int level,
                                    const std::optional<std::string>& language);

    // After every frame: the first asks for the room; when watching, the files are looked at
    // (every POLL_INTERVAL) and an edit reloads the room.
    void AfterFrame();
    // The room is on screen and takes touches (the cover between levels is gone).
    bool RoomReady() const;
    // Looks at the files now; true when something changed (and the room was reloaded, or the
    // error is shown).
    bool CheckFiles();

    // Called with each changed picture file, so a renderer forgets its pixels.
    std::function<void(const std::filesystem::path&)> onPictureChanged;
    // The error on screen, empty while the room is good.
    const std::string& error() const { return _error; }

private:
    using Stamps = std::map<std::filesystem::path, std::filesystem::file_time_type>;
    Stamps Snapshot() const;
    void Reload(const std::vector<std::filesystem::path>& changed);
    void ShowError(const std::string& text);
    void HideError();
    bool LoadLevel();

    engine::Scene& _scene;
    std::filesystem::path _assets;
    int _level;
    bool _watch;
    std::string _levelPath;  // "Levels/Level005"
    std::string _roomPath;   // "/SceneHolder/Level005"
    bool _asked = false;
    Stamps _stamps;
    Clock::time_point _nextPoll{};
    std::shared_ptr<engine::Template> _good;  // the last room that loaded, held for the game
    std::string _error;
    engine::GameObject* _errorPanel = nullptr;
};

}  // namespace keyhole
