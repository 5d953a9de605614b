/*
 * Starts the game in one chosen room and, when watching, reloads that room after its files change.
 * The first AfterFrame loads the room's template and asks GameManager for the level; later calls
 * compare file times at each poll and pass the differences to Reload. There the template is loaded
 * first and the game is asked again only if that worked, so a failed edit leaves the running room
 * alone and puts up the error panel. _stamps holds the file times last compared, _good the last
 * template that loaded.
 */
#include "app/RoomWorkbench.h"

#include <cstdio>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace keyhole {

namespace fs = std::filesystem;

namespace {
std::string Three(int level) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", level);
    return text;
}
}  // namespace

RoomWorkbench::RoomWorkbench(engine::Scene& scene, fs::path assets, int level, bool watch)
    : _scene(scene),
      _assets(std::move(assets)),
      _level(level),
      _watch(watch),
      _levelPath("Levels/Level" + Three(level)),
      _roomPath("/SceneHolder/Level" + Three(level)) {
    // Taken at construction, so edits made before the first poll are noticed.
    if (_watch) _stamps = Snapshot();
}

RoomWorkbench::~RoomWorkbench() = default;

void RoomWorkbench::PrepareScratchStore(engine::PrefsStore& store, int level,
                                        const std::optional<std::string>& language) {
    store.SetInt("PrivacyPolicy.UserAgree", 1);
    // For room 3 this sets rooms 001 and 002 to 2, and the line below sets 003 to 1; for room 1
    // the loop does nothing.
    for (int id = 1; id < level; ++id) store.SetInt("LEVEL" + Three(id) + "_STATE", 2);
    store.SetInt("LEVEL" + Three(level) + "_STATE", 1);
    if (language) store.SetString("lang", *language);
    store.Save();
}

bool RoomWorkbench::LoadLevel() {
    engine::GameObject* manager = _scene.Find("GameManager", true);
    // Stops at the first component whose Invoke returns true; that does not mean the room is
    // already showing, which RoomReady tells.
    if (manager)
        for (const auto& c : manager->components())
            if (c->Invoke("LoadLevel", engine::MethodArg(_level))) return true;
    engine::Log::Error("keyhole: --level needs the game's GameManager in the main scene");
    return false;
}

void RoomWorkbench::AfterFrame() {
    if (!_asked) {
        _asked = true;
        // Checked first, so a room that does not load says why instead of leaving the cover up.
        std::vector<std::string> errors;
        _good = _scene.System<engine::Assets>().Load<engine::Template>(_levelPath, &errors);
        if (!_good) ShowError(errors.empty() ? "cannot load " + _levelPath : errors.front());
        // When watching, a room that fails is not asked for; the next good edit does that through
        // Reload. Without watching, the game is asked anyway.
        if (_good || !_watch) LoadLevel();
        _nextPoll = Clock::now() + POLL_INTERVAL;
        return;
    }
    if (!_watch || Clock::now() < _nextPoll) return;
    // Counted from now, so a long frame is followed by one look at the files, not several to catch
    // up.
    _nextPoll = Clock::now() + POLL_INTERVAL;
    CheckFiles();
}

bool RoomWorkbench::RoomReady() const {
    engine::GameObject* room = _scene.Find(_roomPath, true);
    if (!room || !room->activeInHierarchy()) return false;
    engine::GameObject* cover = _scene.Find("/Interface/BetweenLevels", true);
    auto* group = cover ? cover->GetComponent<engine::CanvasGroup>() : nullptr;
    // Without a cover or a group the room counts as ready; otherwise alpha must be exactly 0, so
    // the tail of a fade still says no.
    return !group || (group->alpha == 0 && !group->blocksRaycasts);
}

RoomWorkbench::Stamps RoomWorkbench::Snapshot() const {
    Stamps stamps;
    std::error_code ec;
    for (const fs::path& folder : {_assets / "Levels" / ("Level" + Three(_level)),
                                   _assets / "templates", _assets / "text"}) {
        // With an error code, a missing folder adds no entries instead of throwing, and the next
        // folder is still read.
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec)) stamps[it->path()] = it->last_write_time(ec);
        }
        ec.clear();
    }
    return stamps;
}

bool RoomWorkbench::CheckFiles() {
    Stamps now = Snapshot();
    std::vector<fs::path> changed;
    for (const auto& [file, stamp] : now) {
        auto it = _stamps.find(file);
        // Any difference counts, not just a later time, so putting back an older file also
        // reloads.
        if (it == _stamps.end() || it->second != stamp) changed.push_back(file);
    }
    for (const auto& [file, stamp] : _stamps)
        if (!now.count(file)) changed.push_back(file);
    // Stored before Reload, so a broken edit is tried once and not again at each poll until a file
    // changes.
    _stamps = std::move(now);
    if (changed.empty()) return false;
    Reload(changed);
    return true;
}

void RoomWorkbench::Reload(const std::vector<fs::path>& changed) {
    bool texts = false;
    for (const fs::path& file : changed) {
        engine::Log::Info("keyhole: changed " + file.string());
        if (file.extension() == ".svg" && onPictureChanged) onPictureChanged(file);
        if (file.parent_path().filename() == "text") texts = true;
    }
    auto& assets = _scene.System<engine::Assets>();
    // Comes before the Load below, so that it reads the edited files and not a cached result.
    assets.ForgetCached();
    if (texts) {
        auto& catalog = _scene.System<engine::Platform>().texts();
        const std::string language = catalog.CurrentLanguage();
        catalog.LoadAll(_assets);
        if (!language.empty()) catalog.SetLanguage(language);  // relabels what is shown
    }
    std::vector<std::string> errors;
    auto room = assets.Load<engine::Template>(_levelPath, &errors);
    if (!room) {
        std::string text = "The room did not reload; the last good one stays.";
        for (const std::string& e : errors) text += "\n" + e;
        ShowError(text);
        engine::Log::Warning("keyhole: " + _levelPath + " did not reload: " +
                             (errors.empty() ? std::string("?") : errors.front()));
        return;
    }
    HideError();
    _good = std::move(room);  // held, so the game's own load finds this one
    engine::Log::Info("keyhole: reloading " + _levelPath);
    LoadLevel();
}

void RoomWorkbench::ShowError(const std::string& text) {
    _error = text;
    // Built once; HideError only switches it off, and later errors reuse it.
    if (!_errorPanel) {
        // A canvas of its own over everything, so the message shows whatever the game shows.
        _errorPanel = _scene.CreateObject("Workbench");
        _errorPanel->AddComponent<engine::RectTransform>();
        _errorPanel->AddComponent<engine::Canvas>()->sortingOrder = 1000;
        engine::GameObject* box = _scene.CreateObject("Error", _errorPanel->transform());
        auto* rect = box->AddComponent<engine::RectTransform>();
        // Anchored across the top edge: the size delta makes the box 20 narrower than the canvas
        // and 300 tall, and the position puts it 10 below the edge.
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({-20, 300});
        rect->SetAnchoredPosition({0, -10});
        auto* back = box->AddComponent<engine::Image>();
        back->color = {0.35f, 0.05f, 0.04f, 0.92f};
        back->raycastTarget = false;
        engine::GameObject* label = _scene.CreateObject("Message", box->transform());
        auto* labelRect = label->AddComponent<engine::RectTransform>();
        labelRect->SetAnchors({0, 0}, {1, 1});
        labelRect->SetSizeDelta({-24, -16});
        auto* message = label->AddComponent<engine::Text>();
        message->fontSize = 15;
        message->color = {1, 0.93f, 0.85f, 1};
        message->raycastTarget = false;
    }
    _errorPanel->SetActive(true);
    // The path repeats the three object names given above; if one is renamed alone, the message is
    // not found and its text stays as it was.
    if (auto* message = _scene.Find("/Workbench/Error/Message", true))
        message->GetComponent<engine::Text>()->text = text;
}

void RoomWorkbench::HideError() {
    _error.clear();
    if (_errorPanel) _errorPanel->SetActive(false);
}

}  // namespace keyhole
