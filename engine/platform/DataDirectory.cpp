/*
 * Finds the directory for the game's data and makes sure it exists. ChooseDirectory only picks a
 * path from the command line or environment; ResolveDataDirectory makes it absolute, creates it
 * and reports failures as a log line and nullopt.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Treats a variable set to nothing like an unset one. The view points into the environment's own
// memory, so callers copy it into a path or string straight away.
std::optional<std::string_view> NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string_view(value);
}

std::optional<std::filesystem::path> ChooseDirectory(
    std::optional<std::string_view> commandLineValue) {
    if (commandLineValue && !commandLineValue->empty()) {
        return std::filesystem::path(*commandLineValue);
    }
    // getenv needs a terminated string, which a string_view does not promise.
    const std::string envName(DATA_DIR_ENV);
    if (auto value = NonEmptyEnv(envName.c_str())) return std::filesystem::path(*value);
    if (auto xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        std::filesystem::path base(*xdg);
        // A relative value is logged and falls through to HOME instead of ending the search.
        if (base.is_absolute()) return base / "keyhole";
        Log::Warning("DataDirectory: XDG_DATA_HOME \"" + std::string(*xdg) +
                     "\" is not an absolute path; ignoring it");
    }
    if (auto home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / "keyhole";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataDirectory(
    std::optional<std::string_view> commandLineValue) {
    auto chosen = ChooseDirectory(commandLineValue);
    if (!chosen) {
        Log::Error("DataDirectory: no --data-dir, " + std::string(DATA_DIR_ENV) +
                   ", XDG_DATA_HOME or HOME to place the game's data in");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path directory = std::filesystem::absolute(*chosen, error);
    // Without a usable current directory the path stays as chosen, and creating it below decides
    // whether it works.
    if (error) directory = *chosen;
    // Folds dots by text alone, without looking at the disk: /a/b/../c becomes /a/c.
    directory = directory.lexically_normal();
    std::filesystem::create_directories(directory, error);
    if (error) {
        Log::Error("DataDirectory: cannot create " + directory.string() + ": " + error.message());
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(directory, error)) {
        Log::Error("DataDirectory: " + directory.string() + " exists but is not a directory");
        return std::nullopt;
    }
    return directory;
}

}  // namespace engine
