// Where the game's assets are: the folder named by KEYHOLE_ASSETS, one next to the program, the
// install prefix's share/keyhole, or (for a program run from its build folder) the source tree's
// assets with the sounds the build synthesised.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace keyhole {

inline constexpr const char* ASSETS_ENV = "KEYHOLE_ASSETS";

struct AssetRoots {
    std::filesystem::path assets;                 // the main root
    std::optional<std::filesystem::path> sounds;  // synthesised sounds kept apart from it
    std::string origin;                           // how it was found, for the start-up log
};

struct AssetSearch {
    std::optional<std::filesystem::path> environment;  // $KEYHOLE_ASSETS
    std::filesystem::path executable;                  // the running program
    std::filesystem::path sourceAssets;                // the source tree's assets (build time)
    std::filesystem::path buildSounds;                 // the build's sounds (build time)
};

// The search as this program sees it: the environment, /proc/self/exe (argv0 when that cannot
// be read) and the folders known when it was built.
AssetSearch CurrentAssetSearch(const char* argv0);

// First match wins: the environment's folder (used even when it holds nothing yet, with a
// warning: the player asked for it), <program dir>/assets, <program dir>/../share/keyhole, the
// source tree. Sounds: a root that has no Sounds/ folder takes the build's sounds when they
// exist. None, with the places tried in `error`, when nothing is found.
std::optional<AssetRoots> FindAssetRoots(const AssetSearch& search, std::string& error);

}  // namespace keyhole
