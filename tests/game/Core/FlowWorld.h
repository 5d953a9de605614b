// The real main scene for the game-flow tests: a fresh store, the real texts, sounds and interface,
// and the test rooms of tests/game/Core/levels linked in as whichever levels a test asks for (a
// level it does not ask for has no template). Advertising goes through an adapter that records
// what the flow asks of it, unless a test wants the house ad network of the scene.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/automation/EngineScriptHost.h"
#include "engine/core/Scene.h"
#include "engine/platform/PrefsStore.h"
#include "game/Core/GameManager.h"
#include "game/Extensions/Ads/Api/IAdAdapter.h"

namespace flowtest {

using Vandrel::Extensions::Ads::Api::AdType;

// Stands in for the ad network: every kind ready unless told otherwise, nothing ever on screen.
class RecordingAdapter : public Vandrel::Extensions::Ads::Api::IAdAdapter {
public:
    bool Show(AdType type) override;
    bool Hide(AdType type) override;
    bool CanShow(AdType type) override;
    bool Visible(AdType) override { return false; }

    std::set<AdType> notReady;
    std::vector<std::string> calls;  // "Show Interstitial", "CanShow RewardedVideo", ...
    int Count(const std::string& call) const;
};

struct FlowOptions {
    // Level id -> test room file under tests/game/Core/levels ("Room", "RoomWithHelp"...).
    std::map<int, std::string> levels{};
    std::map<std::string, int> stored{};               // store contents before the start
    std::map<std::string, std::string> storedTexts{};  // string keys ("lang")
    std::string systemLanguage = "en";
    bool houseAds = false;  // the scene's own ad network instead of the recording adapter
};

// Levels 1..n as the plain test room.
std::map<int, std::string> Rooms(int first, int last, const std::string& file = "Room");

class FlowWorld {
public:
    explicit FlowWorld(FlowOptions options = {});
    ~FlowWorld();

    GameManager& game() const { return *GameManager::Instance(); }
    engine::PrefsStore& prefs();
    engine::GameObject* Find(const std::string& path) const { return scene.Find(path, true); }
    bool Active(const std::string& path) const;
    float Alpha(const std::string& coverPath) const;    // a CanvasGroup's opacity
    bool Blocking(const std::string& coverPath) const;  // and whether it takes touches
    int Plays(const std::string& clip) const;
    std::vector<std::string> OpenedUrls() const { return _urls; }
    // Log lines written since the world was made (also printed to stderr).
    const std::vector<std::string>& logLines() const { return _log; }

    void Run(float seconds) { scene.Advance(seconds); }
    void Frames(int count);
    // Runs frames until the level is being played and its cover has faded and lets touches
    // through again (at most 10 s).
    bool WaitForLevel(int id);
    // Runs frames until the menu is back and its cover has cleared (at most 10 s).
    bool WaitForMenu();
    // Opens the current room as a solved puzzle does and waits until the congratulation is over.
    void SolveAndCelebrate();
    // A play script from text, through the real input path; the failure, or empty when it passed.
    std::string Play(const std::string& script);
    // A play script of tests/game/Core/scripts.
    std::string PlayFile(const std::string& name);

    engine::Scene scene;
    engine::EngineScriptHost host{scene};
    RecordingAdapter ads;

private:
    std::filesystem::path _root;
    std::vector<std::string> _log;
    std::vector<std::string> _urls;
};

}  // namespace flowtest
