/*
 * Reads the options for scripted play and runs one script file from parsing to exit status.
 * ParseScriptOptions sorts arguments into known options and the rest; RunScript parses the whole
 * file first and starts a runner only if there were no errors.
 */
#include "engine/automation/ScriptCommandLine.h"

#include <iostream>
#include <string_view>

#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"

namespace engine {

ScriptOptionsResult ParseScriptOptions(int argc, const char* const* argv) {
    ScriptOptionsResult result;
    ScriptOptions& o = result.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Returns whether the argument was recognised, not whether it was valid: a missing value
        // also returns true and is reported through result.error.
        auto value = [&](std::string_view name, std::optional<std::string>& into) {
            if (arg == name) {
                // Refusing a following "--" word keeps "--script --headless" from taking the flag
                // as a file name. The "=" form has no such check.
                if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
                    result.error = std::string(name) + " needs a value";
                    return true;
                }
                into = argv[++i];
                return true;
            }
            if (arg.starts_with(std::string(name) + "=")) {
                into = std::string(arg.substr(name.size() + 1));
                if (into->empty()) result.error = std::string(name) + " needs a value";
                return true;
            }
            return false;
        };
        if (arg == "--headless")
            o.headless = true;
        else if (value("--script", o.script) || value("--data-dir", o.dataDir)) {
            // Stops at the first bad option, so a later one cannot replace its message.
            if (!result.ok()) return result;
        } else {
            o.others.emplace_back(arg);
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (o.script && !o.headless) result.error = "--script runs headless: add --headless";
    return result;
}

int RunScript(const std::string& path, ScriptHost& host, std::ostream& out, std::ostream& err) {
    ScriptParseResult parsed = ScriptParser::ParseFile(path);
    if (!parsed.ok()) {
        for (const std::string& e : parsed.errors) err << e << "\n";
        err << path << ": " << parsed.errors.size() << " error"
            << (parsed.errors.size() == 1 ? "" : "s") << " in the script; nothing was run\n";
        return SCRIPT_EXIT_INVALID;
    }
    ScriptRunner runner(host, out);
    ScriptOutcome outcome = runner.Run(parsed.script);
    (outcome.passed ? out : err) << outcome.message << "\n";
    return outcome.passed ? SCRIPT_EXIT_PASSED : SCRIPT_EXIT_FAILED;
}

int RunScript(const std::string& path, ScriptHost& host) {
    return RunScript(path, host, std::cout, std::cerr);
}

}  // namespace engine
