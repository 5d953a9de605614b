// The desktop shell: opens the window (or the offscreen device of a headless run), the sound
// device, the store and the web client, puts the game in the scene and runs the frame loop
// until the game quits or the window is closed. Run returns the process exit status.
#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "app/AssetRoots.h"
#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/GameStack.h"
#include "app/LoadStats.h"

namespace engine {
struct PictureJob;
struct RenderDeviceOptions;
struct SvgTextureCacheOptions;
}  // namespace engine

namespace keyhole {

class DesktopPlatform;
class Recording;
class RoomWorkbench;

class Shell {
public:
    Shell(CommandLine options, std::chrono::steady_clock::time_point processStart);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    int Run();

private:
    bool Open();
    void ConnectPlatform();
    int RunWindow();
    int RunHeadless();
    int RunScript();
    int RunMonkey();
    // Draws the scene and presents it, timing it when --stats.
    void DrawFrame();
    bool WriteScreenshot(const std::string& path);
    void NoteFirstFrame();
    // Where the store and the picture cache live (a scratch folder when trying a room).
    std::optional<std::filesystem::path> DataDirectory();
    engine::SvgTextureCacheOptions PictureOptions() const;
    // Starts making the pictures that fill the first screen on workers it adds to `pictures`,
    // before the window opens; the future hands over their jobs (none when the size the frame
    // will ask for cannot be known).
    std::future<std::vector<std::shared_ptr<engine::PictureJob>>> StartScreenPictures(
        engine::SvgTextureCacheOptions& pictures, const engine::RenderDeviceOptions& video) const;
    // With --level: after every frame; while watching a headless run, also keeps the game's
    // clock with the wall clock, so an edit made on disk meets the game where a person would.
    void AfterFrame();
    // With --level: frames until the room is on screen and takes touches (false after 15 s).
    bool WaitForRoom();

    CommandLine _options;
    std::chrono::steady_clock::time_point _start;
    std::optional<AssetRoots> _roots;
    FrameStats _stats;
    long _frames = 0;
    bool _capturePending = false;  // the game asked for a screenshot of the next frame
    std::optional<std::filesystem::path> _scratchStore;  // --level without --data-dir
    std::optional<std::filesystem::path> _dataDir;
    std::chrono::steady_clock::time_point _nextPacedFrame{};

    // The device, renderer, sound, web client and scene; what reads the scene comes after it,
    // so it goes first.
    GameStack _game;
    std::unique_ptr<DesktopPlatform> _platform;
    std::unique_ptr<Recording> _recording;  // --record
    std::unique_ptr<LoadStats> _loads;      // --stats
    std::unique_ptr<RoomWorkbench> _workbench;
};

}  // namespace keyhole
