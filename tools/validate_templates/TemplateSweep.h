// Loads every template of an asset folder through the engine's own loader and collects what is
// wrong with each, so a broken level never reaches a player.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace keyhole_tools {

struct SweepResult {
    std::vector<std::string> templates;  // relative paths, sorted
    std::vector<std::string> problems;   // each names its file and JSON path
};

class TemplateSweep {
public:
    // Folders below the asset folder whose *.json files (recursively) are all templates; the
    // folder's own *.json files count too.
    static const std::vector<std::string>& TemplateFolders();

    // `extraRoots` are searched for assets the first folder lacks (sounds the build makes).
    static SweepResult Run(const std::filesystem::path& assets,
                           const std::vector<std::filesystem::path>& extraRoots);
    // The template files, relative to `assets`, sorted.
    static std::vector<std::string> Find(const std::filesystem::path& assets);
};

}  // namespace keyhole_tools
