// Reads play scripts: line-based text, one command a line, '#' comments. Every error is reported
// as "file:line: message" before anything runs; component types, their fields and key names are
// checked here too, so a typo never surfaces half-way through a room.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Script.h"

namespace engine {

struct ScriptParseResult {
    Script script;
    std::vector<std::string> errors;  // "file:line: message", in line order
    bool ok() const { return errors.empty(); }
};

class ScriptParser {
public:
    // Default times of gestures that do not name one.
    static constexpr double DEFAULT_DRAG_SECONDS = 0.5;
    static constexpr double DEFAULT_MOVE_SECONDS = 0.3;
    static constexpr double DEFAULT_SWIPE_SECONDS = 0.15;
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 10;
    static constexpr int MAX_FINGER = 9;

    // `file` names the script in messages.
    static ScriptParseResult Parse(std::string_view text, const std::string& file);
    // Reads the file; a file that cannot be read is one error naming it.
    static ScriptParseResult ParseFile(const std::string& path);
};

}  // namespace engine
