#include "engine/automation/ScriptConditions.h"

#include <climits>
#include <iomanip>
#include <sstream>

#include "engine/automation/ScriptHost.h"
#include "engine/automation/ScriptTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PrefsStore.h"

namespace engine {

namespace {
std::string Quote(const std::string& s) {
    return nlohmann::json(s).dump();
}

// A list for a message, cut short when long.
std::string List(const std::vector<std::string>& items, size_t max = 10) {
    if (items.empty()) return "none";
    std::string out;
    for (size_t i = 0; i < items.size() && i < max; ++i) out += (i ? ", " : "") + items[i];
    if (items.size() > max) out += ", ... (" + std::to_string(items.size()) + " in all)";
    return out;
}

bool Compare(std::int32_t found, KeyCondition::Op op, std::int32_t wanted) {
    switch (op) {
        case KeyCondition::Op::Equal:
            return found == wanted;
        case KeyCondition::Op::NotEqual:
            return found != wanted;
        case KeyCondition::Op::Less:
            return found < wanted;
        case KeyCondition::Op::LessEqual:
            return found <= wanted;
        case KeyCondition::Op::Greater:
            return found > wanted;
        case KeyCondition::Op::GreaterEqual:
            return found >= wanted;
        default:
            return false;
    }
}
}  // namespace

ScriptConditions::ScriptConditions(ScriptHost& host)
    : _host(host), _soundsAfterFrame(host.scene().time().frameCount()) {}

ScriptCheck ScriptConditions::Check(const ScriptCondition& condition) const {
    if (auto c = std::get_if<KeyCondition>(&condition)) return CheckKey(*c);
    if (auto c = std::get_if<ActiveCondition>(&condition)) return CheckActive(*c);
    if (auto c = std::get_if<LevelCondition>(&condition)) return CheckLevel(*c);
    if (auto c = std::get_if<SoundCondition>(&condition)) return CheckSound(*c);
    if (auto c = std::get_if<TextCondition>(&condition)) return CheckText(*c);
    return CheckTapCount(std::get<TapCountCondition>(condition));
}

void ScriptConditions::Passed(const ScriptCondition& condition) {
    if (std::holds_alternative<SoundCondition>(condition))
        _soundsAfterFrame = _host.scene().time().frameCount();
}

ScriptCheck ScriptConditions::CheckKey(const KeyCondition& c) const {
    const PrefsStore* store = _host.store();
    if (!store) return {false, "no store in this run"};
    const bool has = store->HasKey(c.key);
    if (c.op == KeyCondition::Op::Exists) return {has, has ? "it exists" : "no such key"};
    // The store answers a read of the other type with the default: two different defaults that
    // both come back mean the key holds the other type.
    const std::int32_t lo = store->GetInt(c.key, INT32_MIN), hi = store->GetInt(c.key, INT32_MAX);
    const bool isInt = has && !(lo == INT32_MIN && hi == INT32_MAX);
    const std::string s = store->GetString(c.key, "\x01");
    const bool isString =
        has && !isInt && !(s == "\x01" && store->GetString(c.key, "\x02") == "\x02");
    const std::string found = !has       ? "no such key"
                              : isInt    ? std::to_string(lo)
                              : isString ? "the string " + Quote(s)
                                         : "a value of unknown type";
    if (c.op == KeyCondition::Op::Missing) return {!has, found};
    if (!has) return {c.op == KeyCondition::Op::NotEqual, found};
    if (auto wanted = std::get_if<std::int32_t>(&c.value)) {
        if (!isInt) return {c.op == KeyCondition::Op::NotEqual, found};
        return {Compare(lo, c.op, *wanted), found};
    }
    const std::string& wanted = std::get<std::string>(c.value);
    const bool equal = isString && s == wanted;
    return {c.op == KeyCondition::Op::Equal ? equal : !equal,
            isString ? Quote(s) : (isInt ? "the integer " + found : found)};
}

ScriptCheck ScriptConditions::CheckActive(const ActiveCondition& c) const {
    ScriptTargetMatch m = FindScriptTarget(_host.scene(), c.target, false);
    if (c.state == ActiveCondition::State::Missing) {
        if (!m.object) return {true, "no object"};
        return {false, std::string(m.object->activeInHierarchy() ? "an active" : "an inactive") +
                           " object at " + c.target.text};
    }
    if (!m.object) return {false, m.error};
    const bool active = m.object->activeInHierarchy();
    std::string found = active ? "active" : "inactive";
    if (!active && m.object->activeSelf()) found += " (a parent of it is inactive)";
    return {active == (c.state == ActiveCondition::State::Active), found};
}

ScriptCheck ScriptConditions::CheckLevel(const LevelCondition& c) const {
    auto level = _host.CurrentLevel();
    if (!level)
        return {false,
                "no current level (this run has no level query, or no level is "
                "being played)"};
    return {*level == c.level, "level " + std::to_string(*level)};
}

ScriptCheck ScriptConditions::CheckSound(const SoundCondition& c) const {
    auto sounds = _host.PlayedSounds();
    if (!sounds) return {false, "no sound log in this run"};
    std::vector<std::string> names;
    bool played = false;
    for (const ScriptSound& s : *sounds) {
        if (!c.ever && s.frame <= _soundsAfterFrame) continue;
        names.push_back(s.clip);
        played = played || s.clip == c.clip;
    }
    const std::string since =
        c.ever ? "played in this run: " : "played since the last sound check: ";
    return {played == c.played, since + List(names)};
}

ScriptCheck ScriptConditions::CheckText(const TextCondition& c) const {
    auto texts = _host.ShownTexts();
    if (!texts) return {false, "no text query in this run"};
    std::vector<std::string> quoted;
    bool ok = false;
    for (const std::string& t : *texts) {
        quoted.push_back(Quote(t));
        ok = ok || (c.contains ? t.find(c.text) != std::string::npos : t == c.text);
    }
    return {ok, "texts shown: " + List(quoted)};
}

ScriptCheck ScriptConditions::CheckTapCount(const TapCountCondition& c) const {
    auto count = _host.LastTapCount();
    if (!count) return {false, "no tap recorded by the pointer-event system"};
    return {*count == c.count, "tap count " + std::to_string(*count)};
}

}  // namespace engine
