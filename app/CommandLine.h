// The options of the keyhole executable, parsed from argv, and the help text that lists them
// (the keyboard stand-ins for tilting and shaking the device among them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keyhole {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;  // no window and no sound device; the game runs on the fixed step
    bool stats = false;     // frame-time percentiles (and the time to the first frame) at exit
    bool fullscreen = false;
    bool testScene = false;         // the engine test scene instead of the game
    int width = 540, height = 960;  // window size in screen coordinates
    std::optional<std::string> dataDir;
    std::optional<std::string> script;      // a play script (needs --headless)
    std::optional<std::string> record;      // write the play as a script to this file
    std::optional<std::string> screenshot;  // a PNG of the settled start, or of the last frame
    std::optional<long> frames;             // stop after this many frames
    std::optional<int> level;               // start straight in this room (the workbench)
    bool watch = false;                     // with --level: reload the room when its files change
    std::optional<std::string> language;    // with --level: the scratch store's language
    std::optional<std::uint64_t> monkey;    // headless: random play with this seed
    double monkeySeconds = 30;              // of game time, for --monkey
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the options are fine
    bool ok() const { return error.empty(); }
};

// "--opt VALUE" and "--opt=VALUE" alike; an unknown option or a missing value is an error.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

std::string HelpText();

}  // namespace keyhole
