/*
 * Evaluates script conditions against the host and reports both the verdict and what was found.
 * Check hands each kind of condition to its own method and leaves this object unchanged, so it can
 * be repeated while waiting. Passed is the separate step for a condition that held: for sounds it
 * moves the cursor that later checks count from. The cursor is a frame number plus a set of places
 * in the sound log, so those places must keep meaning the same sounds between calls.
 */
#include "engine/automation/ScriptConditions.h"

#include <climits>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/automation/ScriptExtensions.h"
#include "engine/automation/ScriptHost.h"
#include "engine/automation/ScriptQuote.h"
#include "engine/automation/ScriptTargets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/platform/PrefsStore.h"

namespace engine {

namespace {
// A list for a message, cut short when long.
std::string List(const std::vector<std::string>& items, size_t max = 10) {
    if (items.empty()) return "none";
    std::string out;
    for (size_t i = 0; i < items.size() && i < max; ++i) out += (i ? ", " : "") + items[i];
    // With 12 items and the default limit, the first ten are followed by ", ... (12 in all)".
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
        // Exists and Missing have no operand to compare; CheckKey answers them before it gets
        // here.
        default:
            return false;
    }
}
}  // namespace

// The cursor starts at the current frame, so sounds already logged by then do not count as new.
ScriptConditions::ScriptConditions(ScriptHost& host)
    : _host(host), _soundsAfterFrame(host.scene().time().frameCount()) {}

ScriptCheck ScriptConditions::Check(const ScriptCondition& condition) const {
    if (auto c = std::get_if<KeyCondition>(&condition)) return CheckKey(*c);
    if (auto c = std::get_if<ActiveCondition>(&condition)) return CheckActive(*c);
    if (auto c = std::get_if<LevelCondition>(&condition)) return CheckLevel(*c);
    if (auto c = std::get_if<SoundCondition>(&condition)) return CheckSound(*c);
    if (auto c = std::get_if<TextCondition>(&condition)) return CheckText(*c);
    if (auto c = std::get_if<TapCountCondition>(&condition)) return CheckTapCount(*c);
    if (auto c = std::get_if<FieldCondition>(&condition)) return CheckField(*c);
    // The other seven kinds are ruled out above. A kind added to the variant without its own
    // branch would make this std::get throw.
    const auto& e = std::get<ExtensionCondition>(condition);
    const ScriptExtensionCondition* ext = ScriptExtensions::FindCondition(e.name);
    // An unregistered name becomes a failed check with a message instead of a null dereference.
    if (!ext) return {false, "the condition '" + e.name + "' is not known in this run"};
    return ext->evaluate(_host.scene(), e.words);
}

void ScriptConditions::Passed(const ScriptCondition& condition) {
    const auto* c = std::get_if<SoundCondition>(&condition);
    if (!c) return;
    const long now = _host.scene().time().frameCount();
    auto log = _host.PlayedSounds();
    // Without a log there are no places to keep, so only the frame moves.
    if (!log) {
        _soundsAfterFrame = now;
        return;
    }
    // The frame of the last unchecked start of this clip: the others of that frame stay.
    std::optional<long> found;
    // The last match wins. With the cursor at 5 and a log of A at 10, B at 12 and C at 12, a
    // passed check of B finds frame 12. C is kept for the next check, while A and B are used up.
    for (size_t i = 0; i < log->size(); ++i)
        if ((*log)[i].clip == c->clip && Unchecked(*log, i)) found = (*log)[i].frame;
    if (found) {
        // Built apart from _keptSounds because Unchecked still reads the old set during the loop;
        // clearing that set first would lose sounds kept by an earlier check.
        std::set<size_t> kept;
        for (size_t i = 0; i < log->size(); ++i)
            if ((*log)[i].frame == *found && (*log)[i].clip != c->clip && Unchecked(*log, i))
                kept.insert(i);
        _keptSounds = std::move(kept);
    } else {
        // Nothing of this clip was found: what was kept stays kept.
        std::erase_if(_keptSounds, [&](size_t i) { return (*log)[i].clip == c->clip; });
    }
    // Moved last, since the calls to Unchecked above need the old cursor. It moves even when this
    // clip was not found, so a passed "not played" also uses up other sounds that are not in the
    // kept set.
    _soundsAfterFrame = now;
}

bool ScriptConditions::Unchecked(const std::vector<ScriptSound>& log, size_t index) const {
    // The comparison is strict: a sound from the cursor's own frame counts only if its place was
    // kept.
    return log[index].frame > _soundsAfterFrame || _keptSounds.count(index) > 0;
}

ScriptCheck ScriptConditions::CheckKey(const KeyCondition& c) const {
    const PrefsStore* store = _host.store();
    if (!store) return {false, "no store in this run"};
    const bool has = store->HasKey(c.key);
    if (c.op == KeyCondition::Op::Exists) return {has, has ? "it exists" : "no such key"};
    // The store answers a read of the other type with the default: two different defaults that
    // both come back mean the key holds the other type.
    const std::int32_t lo = store->GetInt(c.key, INT32_MIN), hi = store->GetInt(c.key, INT32_MAX);
    // Asking with both extremes also recognises a stored INT32_MIN: both reads then give
    // INT32_MIN, and the second differs from its default. A single read could not tell that value
    // from a string.
    const bool isInt = has && !(lo == INT32_MIN && hi == INT32_MAX);
    // The same probe for strings. The second read happens only if the first gave back its default,
    // so a stored "\x01" is still seen as a string.
    const std::string s = store->GetString(c.key, "\x01");
    const bool isString =
        has && !isInt && !(s == "\x01" && store->GetString(c.key, "\x02") == "\x02");
    const std::string found = !has       ? "no such key"
                              : isInt    ? std::to_string(lo)
                              : isString ? "the string " + ScriptQuote(s)
                                         : "a value of unknown type";
    if (c.op == KeyCondition::Op::Missing) return {!has, found};
    // An absent key differs from every value, so only != holds for it.
    if (!has) return {c.op == KeyCondition::Op::NotEqual, found};
    if (auto wanted = std::get_if<std::int32_t>(&c.value)) {
        // A key of another type is unequal to an integer, but it has no order against one, so <,
        // <=, > and >= fail.
        if (!isInt) return {c.op == KeyCondition::Op::NotEqual, found};
        return {Compare(lo, c.op, *wanted), found};
    }
    const std::string& wanted = std::get<std::string>(c.value);
    const bool equal = isString && s == wanted;
    return {c.op == KeyCondition::Op::Equal ? equal : !equal,
            isString ? ScriptQuote(s) : (isInt ? "the integer " + found : found)};
}

ScriptCheck ScriptConditions::CheckActive(const ActiveCondition& c) const {
    ScriptTargetMatch m = FindScriptTarget(_host.scene(), c.target, false);
    // Handled before the general error below, because finding no object is the success case here
    // and a failure for the other two states.
    if (c.state == ActiveCondition::State::Missing) {
        if (!m.object) return {true, "no object"};
        return {false, std::string(m.object->activeInHierarchy() ? "an active" : "an inactive") +
                           " object at " + c.target.text};
    }
    if (!m.object) return {false, m.error};
    const bool active = m.object->activeInHierarchy();
    std::string found = active ? "active" : "inactive";
    // The object itself is switched on, so the message points to the parent that hides it.
    if (!active && m.object->activeSelf()) found += " (a parent of it is inactive)";
    return {active == (c.state == ActiveCondition::State::Active), found};
}

ScriptCheck ScriptConditions::CheckLevel(const LevelCondition& c) const {
    // Asked separately because CurrentLevel returns an empty value when no level is played;
    // without this test, "no level" could pass in a run that cannot tell.
    if (!_host.HasLevelQuery()) return {false, "no level query in this run"};
    auto level = _host.CurrentLevel();
    if (!c.level) return {!level, level ? "level " + std::to_string(*level) : "no level"};
    if (!level) return {false, "no level being played"};
    return {*level == *c.level, "level " + std::to_string(*level)};
}

ScriptCheck ScriptConditions::CheckSound(const SoundCondition& c) const {
    auto sounds = _host.PlayedSounds();
    if (!sounds) return {false, "no sound log in this run"};
    std::vector<std::string> names;
    int times = 0;
    for (size_t i = 0; i < sounds->size(); ++i) {
        if (!c.ever && !Unchecked(*sounds, i)) continue;
        // Collects every sound in the window, repeats included, so a failure message shows what
        // did play.
        names.push_back((*sounds)[i].clip);
        if ((*sounds)[i].clip == c.clip) ++times;
    }
    const std::string since = c.ever ? " in this run" : " since the last sound check";
    // Without a count, "played" needs at least one start and "not played" needs none.
    if (c.count == SoundCondition::Count::Any)
        return {(times > 0) == c.played, "played" + since + ": " + List(names)};
    // With three starts in the window, "2 times" fails and "at least 2 times" passes; "at most"
    // also accepts zero starts.
    const bool ok = c.count == SoundCondition::Count::Exactly   ? times == c.times
                    : c.count == SoundCondition::Count::AtLeast ? times >= c.times
                                                                : times <= c.times;
    return {ok, std::to_string(times) + (times == 1 ? " time" : " times") + since +
                    " (played: " + List(names) + ")"};
}

ScriptCheck ScriptConditions::CheckText(const TextCondition& c) const {
    auto texts = _host.ShownTexts();
    if (!texts) return {false, "no text query in this run"};
    std::vector<std::string> quoted;
    bool ok = false;
    for (const std::string& t : *texts) {
        quoted.push_back(ScriptQuote(t));
        // The loop goes on after a match so that the message lists the shown texts in full. An
        // empty search text with "contains" matches as soon as one text is shown.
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

namespace engine {

namespace {
std::string Number(double v) {
    std::ostringstream s;
    s << std::setprecision(6) << v;
    return s.str();
}

// Tolerance widens ==, <= and >= and narrows !=, but < and > ignore it: 1.505 > 1.5 holds whatever
// the tolerance.
bool Ordered(double found, KeyCondition::Op op, double wanted, double tolerance) {
    switch (op) {
        case KeyCondition::Op::Equal:
            return ScriptNumbersEqual(found, wanted, tolerance);
        case KeyCondition::Op::NotEqual:
            return !ScriptNumbersEqual(found, wanted, tolerance);
        case KeyCondition::Op::Less:
            return found < wanted;
        case KeyCondition::Op::LessEqual:
            return found < wanted || ScriptNumbersEqual(found, wanted, tolerance);
        case KeyCondition::Op::Greater:
            return found > wanted;
        case KeyCondition::Op::GreaterEqual:
            return found > wanted || ScriptNumbersEqual(found, wanted, tolerance);
        default:
            return false;
    }
}

// The shortest turn between two angles, in degrees (0..180).
double AngleBetween(double a, double b) {
    // The remainder drops full turns, and a gap above 180 is measured the other way round: 350 and
    // 10 differ by 340, which gives 20.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

std::string ComponentNames(const GameObject& o) {
    std::vector<std::string> names;
    for (const auto& c : o.components()) names.push_back(c->type().name);
    return List(names);
}
}  // namespace

ScriptCheck ScriptConditions::CheckField(const FieldCondition& c) const {
    ScriptTargetMatch m = FindScriptTarget(_host.scene(), c.target, false);
    if (!m.object) return {false, m.error};
    const GameObject& o = *m.object;
    const Transform& t = *o.transform();
    nlohmann::json found;
    // Negative means the script gave no tolerance. Each transform property then puts in its own
    // default; a component field passes the negative value on to the comparison helpers.
    double tolerance = c.tolerance;
    switch (c.property) {
        case FieldCondition::Property::Position: {
            const Vec3 p = t.position();
            found = {p.x, p.y, p.z};
            if (tolerance < 0) tolerance = POSITION_TOLERANCE;
            break;
        }
        case FieldCondition::Property::Scale: {
            const Vec3 s = t.lossyScale();
            found = {s.x, s.y, s.z};
            if (tolerance < 0) tolerance = SCALE_TOLERANCE;
            break;
        }
        case FieldCondition::Property::Rotation: {
            // fmod keeps the sign, so the next line brings a negative angle into 0 to 360: -90 is
            // shown as 270.
            double z = std::fmod(static_cast<double>(t.eulerAngles().z), 360.0);
            if (z < 0) z += 360;
            const double wanted = c.value.get<double>();
            const double tol = tolerance < 0 ? ROTATION_TOLERANCE : tolerance;
            // Rotation returns from here rather than joining the common path, because plain
            // subtraction fails across the wrap: 359.8 and 0.1 are 0.3 apart and match within the
            // default 0.5.
            const bool equal = AngleBetween(z, wanted) <= tol;
            return {equal == (c.op == KeyCondition::Op::Equal), "rotation " + Number(z)};
        }
        case FieldCondition::Property::Field: {
            // Null for an unregistered type name; the loop then matches nothing and the check ends
            // in the "has no" message.
            const TypeInfo* type = TypeRegistry::Instance().Find(c.typeName);
            const Component* component = nullptr;
            for (const auto& comp : o.components())
                if (type && comp->type().IsA(*type)) {
                    // The first component that is of the type, or derives from it, is used; later
                    // ones are not looked at.
                    component = comp.get();
                    break;
                }
            if (!component)
                return {false, c.target.text + " has no " + c.typeName +
                                   " (its components: " + ComponentNames(o) + ")"};
            // Looked up on the component's actual type, so naming a base type still reaches fields
            // that the derived type declares.
            const FieldInfo* f = component->type().FindField(c.field);
            if (!f) return {false, c.typeName + " has no field " + c.field};
            found = f->write(*component);
            break;
        }
    }
    if (c.element >= 0) {
        // Covers both a value that is not a list and a list that is too short, such as .z on two
        // numbers, before the indexing below.
        if (!found.is_array() || static_cast<size_t>(c.element) >= found.size())
            return {false, DescribeScriptValue(found) + ", which has no element " +
                               std::to_string(c.element)};
        found = nlohmann::json(found[static_cast<size_t>(c.element)]);
    } else if (c.property != FieldCondition::Property::Field) {
        // A point of two numbers leaves z out; one number for a scale means x and y alike.
        if (c.value.is_number())
            found = {found[0], found[1]};
        else
            found.erase(found.begin() + static_cast<long>(c.value.size()), found.end());
    }
    // Taken after the cut above, so the message shows just the part compared: a position of 1,
    // 2.5, 0 checked against a point of two numbers reads (1, 2.5).
    const std::string shown = DescribeScriptValue(found);
    if (c.value.is_number() && found.is_array()) {  // a uniform scale: x and y alike
        // Every element must hold by itself: a scale of (2, 3) passes > 1 but fails > 2. A
        // component field holding a list comes here too when compared with a single number, with
        // its full length.
        bool all = true;
        for (const auto& e : found)
            all = all && Ordered(e.get<double>(), c.op, c.value.get<double>(), tolerance);
        return {all, shown};
    }
    if (c.value.is_number() && found.is_number())
        return {Ordered(found.get<double>(), c.op, c.value.get<double>(), tolerance), shown};
    // What remains is not a pair of numbers, so only == and != have a meaning.
    if (c.op != KeyCondition::Op::Equal && c.op != KeyCondition::Op::NotEqual)
        return {false, shown + ", not a number"};
    // Compares whole values, such as points or strings, with the tolerance handed on; != is the
    // inverse of the same result.
    const bool equal = ScriptValuesEqual(found, c.value, tolerance);
    return {equal == (c.op == KeyCondition::Op::Equal), shown};
}

}  // namespace engine
