// Where the game keeps the files it writes (the preferences store among them): resolved once at
// start-up from the command line, the environment and the XDG base-directory convention.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The environment variable that moves the data directory when no --data-dir is given.
inline constexpr std::string_view DATA_DIR_ENV = "KEYHOLE_DATA_DIR";

// Picks the data directory, first match wins:
//   1. commandLineValue (the --data-dir option), when given and not empty;
//   2. $KEYHOLE_DATA_DIR, when set and not empty;
//   3. $XDG_DATA_HOME/keyhole, when XDG_DATA_HOME is an absolute path (relative values are
//      ignored, as the XDG convention asks);
//   4. $HOME/.local/share/keyhole.
// Relative paths from 1 and 2 are taken from the current directory. The directory is created
// (with its parents) when missing. Returns nullopt, with a log line naming the path, when it
// cannot be created or is not a directory, or when nothing above gives a path.
std::optional<std::filesystem::path> ResolveDataDirectory(
    std::optional<std::string_view> commandLineValue);

}  // namespace engine
