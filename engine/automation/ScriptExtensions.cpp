/*
 * Keeps two name-sorted tables, one of script commands and one of conditions, shared by the static
 * Add and Find methods. Adding moves the struct to the heap under its own name; finding hands out
 * a plain pointer that the table still owns, or null for an unknown name. Registering a name again
 * destroys the old struct and leaves earlier pointers to it dangling, so look words up afresh
 * rather than keep the result.
 */
#include "engine/automation/ScriptExtensions.h"

#include <map>
#include <memory>

namespace engine {

namespace {
// Function-local, so registrations from other files' static initialisers find them built.
std::map<std::string, std::unique_ptr<ScriptExtensionCommand>, std::less<>>& Commands() {
    static std::map<std::string, std::unique_ptr<ScriptExtensionCommand>, std::less<>> m;
    return m;
}
std::map<std::string, std::unique_ptr<ScriptExtensionCondition>, std::less<>>& Conditions() {
    static std::map<std::string, std::unique_ptr<ScriptExtensionCondition>, std::less<>> m;
    return m;
}
template <class M>
std::vector<std::string> Names(const M& map) {
    std::vector<std::string> out;
    for (const auto& [name, _] : map) out.push_back(name);
    return out;
}
}  // namespace

void ScriptExtensions::AddCommand(ScriptExtensionCommand command) {
    // Copied out first, because the move below may leave command.name in any state.
    std::string name = command.name;
    Commands()[name] = std::make_unique<ScriptExtensionCommand>(std::move(command));
}

void ScriptExtensions::AddCondition(ScriptExtensionCondition condition) {
    std::string name = condition.name;
    Conditions()[name] = std::make_unique<ScriptExtensionCondition>(std::move(condition));
}

const ScriptExtensionCommand* ScriptExtensions::FindCommand(std::string_view name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : it->second.get();
}

const ScriptExtensionCondition* ScriptExtensions::FindCondition(std::string_view name) {
    auto it = Conditions().find(name);
    return it == Conditions().end() ? nullptr : it->second.get();
}

std::vector<std::string> ScriptExtensions::CommandNames() {
    return Names(Commands());
}

std::vector<std::string> ScriptExtensions::ConditionNames() {
    return Names(Conditions());
}

}  // namespace engine
