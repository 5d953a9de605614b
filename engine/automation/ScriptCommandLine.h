// The command-line side of scripted play: the options `--headless --script FILE
// [--data-dir DIR]` and RunScript, which reads, checks and plays one script file against a host
// and turns the outcome into the process exit status.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ScriptHost;

inline constexpr int SCRIPT_EXIT_PASSED = 0;
inline constexpr int SCRIPT_EXIT_FAILED = 1;   // a command or an expectation failed
inline constexpr int SCRIPT_EXIT_INVALID = 2;  // unreadable or broken script, bad options

struct ScriptOptions {
    bool headless = false;
    std::optional<std::string> script;   // --script FILE
    std::optional<std::string> dataDir;  // --data-dir DIR
    std::vector<std::string> others;     // arguments that are not ours, in order
};

struct ScriptOptionsResult {
    ScriptOptions options;
    std::string error;  // empty when the options are fine
    bool ok() const { return error.empty(); }
};

// Reads argv[1..]; "--script FILE" and "--script=FILE" alike. A script needs --headless (the
// run is on the fixed step, with no window), and each option needs its value.
ScriptOptionsResult ParseScriptOptions(int argc, const char* const* argv);

// Parses and checks the file (every error is written to `err` as "file:line: message" and
// nothing runs), then plays it. The success line goes to `out`, the failure to `err`; `log`
// lines and screenshot notes go to `out`. Returns one of the SCRIPT_EXIT_ values.
int RunScript(const std::string& path, ScriptHost& host, std::ostream& out, std::ostream& err);
int RunScript(const std::string& path, ScriptHost& host);  // stdout and stderr

}  // namespace engine
