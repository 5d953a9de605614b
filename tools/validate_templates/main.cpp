// validate_templates: loads every level, scene and template of an asset folder the way the game
// does, prints every problem, and exits non-zero if there is any.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TemplateSweep.h"

namespace {
// Goes to stderr even for --help, so stdout carries nothing but problems and the summary.
void Usage() {
    std::fputs(
        "usage: validate_templates ASSETS_DIR [--also DIR]...\n"
        "  Validates every *.json directly in ASSETS_DIR and below its Levels/, scenes/ and\n"
        "  templates/ folders. --also adds a folder searched for assets ASSETS_DIR lacks\n"
        "  (the sounds the build synthesises). Exit status: 0 when all are sound, 1 when any\n"
        "  problem was found, 2 on a usage error.\n",
        stderr);
}
}  // namespace

// Arguments are checked before anything is loaded, so status 2 means that no template was looked
// at.
int main(int argc, char** argv) {
    std::filesystem::path assets;
    std::vector<std::filesystem::path> extra;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            Usage();
            return 0;
        }
        // An --also in last place has no folder to take; it then fails the next test too, because
        // of its dash, and ends as a usage error.
        if (!std::strcmp(argv[i], "--also") && i + 1 < argc) {
            extra.emplace_back(argv[++i]);
        } else if (assets.empty() && argv[i][0] != '-') {
            assets = argv[i];
        } else {
            Usage();
            return 2;
        }
    }
    if (assets.empty()) {
        Usage();
        return 2;
    }
    std::error_code ec;
    // The error code makes a missing or unreadable path come back as false rather than throw.
    if (!std::filesystem::is_directory(assets, ec)) {
        std::fprintf(stderr, "validate_templates: %s is not a folder\n", assets.c_str());
        return 2;
    }
    // Relative to the asset folder's parent the messages read "assets/Levels/Level001.json".
    assets = std::filesystem::absolute(assets).lexically_normal();
    // A trailing slash leaves an empty file name, and the sweep passes that name to the loader.
    // "game/assets/" therefore becomes ".../game/assets". Making the path absolute first lets "."
    // work too, as it turns into the current folder's real name.
    if (!assets.has_filename()) assets = assets.parent_path();

    const auto result = keyhole_tools::TemplateSweep::Run(assets, extra);
    for (const auto& p : result.problems) std::printf("%s\n", p.c_str());
    std::printf("validate_templates: %zu template%s checked, %zu problem%s\n",
                result.templates.size(), result.templates.size() == 1 ? "" : "s",
                result.problems.size(), result.problems.size() == 1 ? "" : "s");
    // A folder without templates has no problems either, so it prints a count of 0 and exits with
    // 0.
    return result.problems.empty() ? 0 : 1;
}
