// What a loader gets while it reads one file: the file, where to report problems, and how to
// load the other assets the file refers to (a template's sprites and sub-templates).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Assets;

// Work that must happen on the main thread before a background-loaded asset is handed out.
// Returns false (with messages appended) to fail the load.
using MainThreadStep = std::function<bool(std::vector<std::string>& errors)>;

class AssetLoadContext {
public:
    AssetLoadContext(Assets& assets, std::string path, std::filesystem::path file,
                     std::string displayName, bool onMainThread, std::vector<std::string> chain);

    Assets& assets() const { return _assets; }
    // The normalised path with its extension: "Levels/Level001.json" (the asset's identity).
    const std::string& path() const { return _path; }
    const std::filesystem::path& file() const { return _file; }
    // The file as messages name it: "assets/Levels/Level001.json".
    const std::string& displayName() const { return _displayName; }
    bool onMainThread() const { return _onMainThread; }

    // Records "<displayName>: <what>".
    void Error(std::string_view what);
    // Records a message that already names its place.
    void AddMessage(std::string message) { _errors.push_back(std::move(message)); }
    const std::vector<std::string>& errors() const { return _errors; }

    // The whole file; false (with a message) when it cannot be read.
    bool ReadFile(std::string& out);

    // Another file of the asset folders, read whole: a template that this one nests, which is
    // flattened into it rather than loaded as an asset of its own. `extension` is added when the
    // path has none. On success `key` is its normalised path ("templates/RoomShell.json") and
    // `file` where it lies; otherwise `problem` says why (refused, or no folder holds it).
    bool ReadOtherFile(std::string_view assetPath, std::string_view extension, std::string& key,
                       std::filesystem::path& file, std::string& text, std::string& problem);

    enum class DependencyStatus { Loaded, Pending, Failed };
    // Loads an asset this one refers to. `where` names the reference for messages
    // ("assets/Levels/Level001.json: /components/0/door"). `attach` receives the asset at once
    // (Loaded) or on the main thread before this asset is handed out (Pending: its loader is not
    // thread-safe or it has a main-thread step; if that fails later, so does this load). Failed:
    // the reasons are appended to `errors`; the caller decides whether they fail this asset.
    DependencyStatus LoadDependency(std::string_view assetPath, const std::type_info& kind,
                                    const std::string& where,
                                    std::function<void(std::shared_ptr<Asset>)> attach,
                                    std::vector<std::string>& errors);

private:
    friend class Assets;

    Assets& _assets;
    std::string _path;
    std::filesystem::path _file;
    std::string _displayName;
    bool _onMainThread;
    std::vector<std::string> _chain;  // assets being loaded that led here, this one last
    std::vector<std::string> _errors;
    std::vector<MainThreadStep> _steps;
};

}  // namespace engine
