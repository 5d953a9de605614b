/*
 * Gathers the JSON templates of an asset folder and loads each through the engine, collecting
 * whatever goes wrong as text. Run takes its list from Find, then gives each file a fresh scene
 * and merges the errors the loader returns with those it only logs. For that time it replaces the
 * process-wide log sink, and puts the earlier one back at the end.
 */
#include "TemplateSweep.h"

#include <algorithm>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace keyhole_tools {
namespace fs = std::filesystem;

const std::vector<std::string>& TemplateSweep::TemplateFolders() {
    static const std::vector<std::string> folders{"Levels", "scenes", "templates"};
    return folders;
}

// The set sorts the paths, so the order does not depend on how the file system lists them. Generic
// form gives forward slashes on each platform.
std::vector<std::string> TemplateSweep::Find(const fs::path& assets) {
    std::set<std::string> found;
    auto add = [&](const fs::path& file) {
        if (file.extension() == ".json" && fs::is_regular_file(file))
            found.insert(fs::relative(file, assets).generic_string());
    };
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(assets, ec)) add(entry.path());
    for (const auto& folder : TemplateFolders()) {
        const fs::path dir = assets / folder;
        // The template folders are optional; a missing one is skipped without a report.
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // A room's folder keeps its texts and animations beside its templates.
            const std::string name = it->path().filename().string();
            if (it->is_directory(ec) && (name == "text" || name == "anim")) {
                // Has to be called before the iterator advances, which is when it would descend;
                // `continue` still runs the increment.
                it.disable_recursion_pending();
                continue;
            }
            add(it->path());
        }
    }
    return {found.begin(), found.end()};
}

SweepResult TemplateSweep::Run(const fs::path& assets, const std::vector<fs::path>& extraRoots) {
    SweepResult result;
    result.templates = Find(assets);

    // The loader logs what it reports; keep other log lines (a loader's warning) as problems
    // only when they are errors nobody returned.
    std::vector<std::string> logged;
    // The sink holds a reference to the local `logged`, so it must not stay installed after this
    // function returns.
    auto previous = engine::Log::SetSink([&logged](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            logged.emplace_back(line);
        else
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    for (const auto& path : result.templates) {
        // A scene of its own for each file, so one template's cache cannot hide another's fault.
        engine::Scene scene;
        auto& loader = scene.System<engine::Assets>();
        loader.SetRoot(assets, assets.filename().string());
        for (const auto& r : extraRoots) loader.AddRoot(r);
        std::vector<std::string> errors;
        // Errors logged for the previous file must not be charged to this one.
        logged.clear();
        loader.Load<engine::Template>(path, &errors);
        // An error both returned and logged counts once, provided the two texts are identical.
        for (const auto& line : logged)
            if (std::find(errors.begin(), errors.end(), line) == errors.end())
                errors.push_back(line);
        result.problems.insert(result.problems.end(), errors.begin(), errors.end());
    }
    engine::Log::SetSink(std::move(previous));
    return result;
}

}  // namespace keyhole_tools
