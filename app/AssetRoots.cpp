/*
 * Gathers candidate asset folders and picks one. CurrentAssetSearch reads the process's
 * surroundings into an AssetSearch; FindAssetRoots then needs just that struct and the file
 * system, so a search can also be filled in by hand. A failed search is reported through the empty
 * result and `error`, not by an exception of its own.
 */
#include "app/AssetRoots.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace keyhole {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a missing or unreadable path count as "not a folder" instead of
// throwing.
bool IsDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

}  // namespace

AssetSearch CurrentAssetSearch(const char* argv0) {
    AssetSearch s;
    if (const char* env = std::getenv(ASSETS_ENV); env && *env) s.environment = fs::path(env);
    std::error_code ec;
    s.executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) s.executable = fs::absolute(argv0, ec);
#ifdef KEYHOLE_SOURCE_ASSETS
    s.sourceAssets = KEYHOLE_SOURCE_ASSETS;
#endif
#ifdef KEYHOLE_BUILD_SOUNDS
    s.buildSounds = KEYHOLE_BUILD_SOUNDS;
#endif
    return s;
}

std::optional<AssetRoots> FindAssetRoots(const AssetSearch& search, std::string& error) {
    std::optional<AssetRoots> found;
    std::vector<std::string> tried;
    if (search.environment) {
        found = AssetRoots{fs::absolute(*search.environment), std::nullopt,
                           std::string("$") + ASSETS_ENV};
        if (!IsDir(found->assets))
            engine::Log::Warning(std::string(ASSETS_ENV) + " names '" + found->assets.string() +
                                 "', which is not a folder");
    } else {
        const fs::path dir = search.executable.parent_path();
        // For a program at /usr/bin/keyhole the first two places are /usr/bin/assets and
        // /usr/share/keyhole.
        const std::vector<std::pair<fs::path, std::string>> places = {
            {dir / "assets", "next to the program"},
            {dir.parent_path() / "share" / "keyhole", "the install prefix"},
            {search.sourceAssets, "the source tree"},
        };
        for (const auto& [path, origin] : places) {
            // sourceAssets is empty in a build without its macro; skipping it keeps a blank name
            // out of the error.
            if (path.empty()) continue;
            if (IsDir(path)) {
                found = AssetRoots{path.lexically_normal(), std::nullopt, origin};
                break;
            }
            tried.push_back(path.string());
        }
    }
    if (!found) {
        error = "no asset folder found; tried";
        for (const std::string& t : tried) error += " '" + t + "'";
        error += std::string("; set ") + ASSETS_ENV;
        return std::nullopt;
    }
    // This applies to whichever root won, the environment's included.
    if (!IsDir(found->assets / "Sounds") && IsDir(search.buildSounds))
        found->sounds = search.buildSounds;
    return found;
}

}  // namespace keyhole
