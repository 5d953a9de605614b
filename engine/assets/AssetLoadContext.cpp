/*
 * Gives a loader its file's text, the text of other files and the assets it depends on, gathering
 * messages in _errors and main-thread work in _steps. Looking up another file goes through the
 * normalised path and then the asset roots in order. A dependency is either attached at once or,
 * when it is pending, turned into steps that finish it first and attach it afterwards, so _steps
 * must run in the order they were added.
 */
#include "engine/assets/AssetLoadContext.h"

#include <fstream>
#include <sstream>

#include "engine/assets/AssetPath.h"
#include "engine/assets/Assets.h"

namespace engine {

AssetLoadContext::AssetLoadContext(Assets& assets, std::string path, std::filesystem::path file,
                                   std::string displayName, bool onMainThread,
                                   std::vector<std::string> chain)
    : _assets(assets),
      _path(std::move(path)),
      _file(std::move(file)),
      _displayName(std::move(displayName)),
      _onMainThread(onMainThread),
      _chain(std::move(chain)) {}

void AssetLoadContext::Error(std::string_view what) {
    _errors.push_back(_displayName + ": " + std::string(what));
}

bool AssetLoadContext::ReadFile(std::string& out) {
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        Error("cannot be opened");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file is no error: the insertion then sets failbit on buffer, not on in, and out
    // becomes an empty string.
    if (in.bad()) {
        Error("cannot be read");
        return false;
    }
    out = std::move(buffer).str();
    return true;
}

bool AssetLoadContext::ReadOtherFile(std::string_view assetPath, std::string_view extension,
                                     std::string& key, std::filesystem::path& file,
                                     std::string& text, std::string& problem) {
    std::string why;
    const auto normalized = AssetPath::Normalize(assetPath, &why);
    if (!normalized) {
        problem = "path \"" + std::string(assetPath) + "\" refused: " + why;
        return false;
    }
    key = *normalized;
    std::vector<std::string> keys{key};
    if (AssetPath::Extension(key).empty()) {
        keys = {key + std::string(extension), AssetPath::InOwnFolder(key) + std::string(extension)};
        key = keys.front();
    }
    std::vector<Assets::Root> roots;
    {
        // The roots are copied so that the disk is read without holding the lock.
        std::lock_guard lock(_assets._mutex);
        roots = _assets._roots;
    }
    // The first spelling is tried in every root before the second one, and within a spelling the
    // earlier root wins. A file that is found but cannot be read ends the search.
    for (const auto& candidate : keys)
        for (const auto& r : roots) {
            // The error_code form keeps a failed lookup from throwing; it just counts as no file
            // here.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(r.directory / candidate, ec)) continue;
            key = candidate;
            file = r.directory / key;
            std::ifstream in(file, std::ios::binary);
            std::ostringstream buffer;
            buffer << in.rdbuf();
            if (!in || in.bad()) {
                problem = "\"" + key + "\" cannot be read";
                return false;
            }
            text = std::move(buffer).str();
            return true;
        }
    problem = "no file " + (roots.empty() ? key : roots.front().label + "/" + key);
    return false;
}

AssetLoadContext::DependencyStatus AssetLoadContext::LoadDependency(
    std::string_view assetPath, const std::type_info& kind, const std::string& where,
    std::function<void(std::shared_ptr<Asset>)> attach, std::vector<std::string>& errors) {
    // Owned copy, because the steps below can run after the caller's view has gone.
    const std::string written(assetPath);
    Assets::Outcome o = _assets.LoadNow(assetPath, kind, _chain, _onMainThread);
    using Status = Assets::Outcome::Status;
    switch (o.status) {
        case Status::Loaded:
            attach(o.slot->asset);
            return DependencyStatus::Loaded;
        case Status::Pending:
            // Its own steps first, each failure naming the field that wanted it, then hand it over.
            for (auto& step : o.steps) {
                _steps.push_back(
                    [step = std::move(step), where, written](std::vector<std::string>& e) {
                        if (step(e)) return true;
                        e.push_back(where + ": asset \"" + written + "\" could not be loaded");
                        return false;
                    });
            }
            _steps.push_back(
                [slot = o.slot, attach = std::move(attach)](std::vector<std::string>&) {
                    // The slot is read when the step runs, after the dependency's own steps, and
                    // an asset still null then fails this load.
                    attach(slot->asset);
                    return slot->asset != nullptr;
                });
            return DependencyStatus::Pending;
        case Status::Missing:
            errors.push_back(where + ": missing asset \"" + written + "\"");
            return DependencyStatus::Failed;
        case Status::Failed:
            if (!o.problem.empty())
                errors.push_back(where + ": " + o.problem);
            else
                errors.push_back(where + ": asset \"" + written + "\" could not be loaded");
            // The line naming the reference comes first, its causes after it.
            errors.insert(errors.end(), o.errors.begin(), o.errors.end());
            return DependencyStatus::Failed;
    }
    return DependencyStatus::Failed;
}

}  // namespace engine
