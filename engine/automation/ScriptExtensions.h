// Commands and conditions the game adds to the play-script language. The engine knows nothing of
// ads or levels, so a module of the game registers its words once, at start-up, and the parser
// checks them as it checks its own: a script that uses a word nobody registered does not run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/ScriptConditions.h"

namespace engine {

class Scene;

// The words after the command's name, as written (quoted strings without their quotes).
using ScriptWords = std::vector<std::string>;

struct ScriptExtensionCommand {
    std::string name;   // the first word of the line: "ad"
    std::string usage;  // how it is written, for messages
    // Empty when the words are fine, otherwise what is wrong with them (becomes file:line: ...).
    std::function<std::string(const ScriptWords&)> check;
    // Runs it between two frames; empty when done, otherwise why it failed.
    std::function<std::string(Scene&, const ScriptWords&)> run;
};

struct ScriptExtensionCondition {
    std::string name;  // the first word after `expect` or `wait until`
    std::string usage;
    std::function<std::string(const ScriptWords&)> check;
    std::function<ScriptCheck(Scene&, const ScriptWords&)> evaluate;
};

class ScriptExtensions {
public:
    // A second registration of a name replaces the first.
    static void AddCommand(ScriptExtensionCommand command);
    static void AddCondition(ScriptExtensionCondition condition);
    static const ScriptExtensionCommand* FindCommand(std::string_view name);
    static const ScriptExtensionCondition* FindCondition(std::string_view name);
    static std::vector<std::string> CommandNames();
    static std::vector<std::string> ConditionNames();
};

}  // namespace engine
