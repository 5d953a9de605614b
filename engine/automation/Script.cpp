/*
 * Writes conditions, values and word lists back as script text, for messages, and turns script
 * durations into frame counts or text. DescribeCondition is the main entry: it picks a formatter
 * by the kind of condition and builds on the smaller helpers for names, operators and values. The
 * functions keep no state and touch no scene, so their order of calls does not matter.
 */
#include "engine/automation/Script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/automation/ScriptQuote.h"
#include "engine/core/Overloaded.h"

namespace engine {

namespace {
// A name as a script writes it: bare when it is a plain word, quoted otherwise.
std::string Name(const std::string& s) {
    // An empty name is quoted, since written bare it would vanish from the line. The cast below
    // matters because isalnum is undefined for negative char values, which bytes outside ASCII can
    // give.
    bool plain = !s.empty();
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-'))
            plain = false;
    return plain ? s : ScriptQuote(s);
}

// A condition's value as a script writes it: numbers as they are, a list of numbers as a
// point (x, y), anything else as JSON.
std::string ValueTextImpl(const nlohmann::json& v) {
    // The empty check is needed because all_of holds for an empty list, which would then come out
    // as "()". An empty or mixed list falls through to JSON instead.
    if (v.is_array() && !v.empty() &&
        std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_number(); })) {
        std::ostringstream s;
        s << '(';
        for (size_t i = 0; i < v.size(); ++i) s << (i ? ", " : "") << v[i].get<double>();
        s << ')';
        return s.str();
    }
    // Stream output drops a trailing ".0" that JSON would keep, so 2.0 reads as 2. It also keeps
    // six significant digits: 0.1234567 reads as 0.123457.
    if (v.is_number()) {
        std::ostringstream s;
        s << v.get<double>();
        return s.str();
    }
    return v.dump();
}

std::string DescribeWordsImpl(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        // Looser than the test in Name: only blanks, tabs, quotes and # force quoting, so a word
        // such as /Level/Door stays bare. Each word brings its own leading space, so the result
        // can follow a name directly.
        const bool plain = !w.empty() && w.find_first_of(" \t\"#") == std::string::npos;
        out += " " + (plain ? w : ScriptQuote(w));
    }
    return out;
}

const char* OpText(KeyCondition::Op op) {
    switch (op) {
        case KeyCondition::Op::Equal:
            return "==";
        case KeyCondition::Op::NotEqual:
            return "!=";
        case KeyCondition::Op::Less:
            return "<";
        case KeyCondition::Op::LessEqual:
            return "<=";
        case KeyCondition::Op::Greater:
            return ">";
        case KeyCondition::Op::GreaterEqual:
            return ">=";
        case KeyCondition::Op::Exists:
            return "exists";
        case KeyCondition::Op::Missing:
            return "missing";
    }
    return "?";
}
}  // namespace

long ScriptDuration::ToFrames(double step, long minimum) const {
    // A frame count, zero included, wins over seconds. Seconds are rounded to the nearest frame:
    // 0.5 s at a step of 0.02 gives 25, while 0.005 s gives 0, which a minimum of 1 lifts to 1.
    // The step must not be zero.
    long n = frames >= 0 ? frames : std::lround(seconds / step);
    return n < minimum ? minimum : n;
}

std::string ScriptDuration::ToString() const {
    std::ostringstream s;
    if (frames >= 0)
        s << frames << (frames == 1 ? " frame" : " frames");
    else
        s << seconds << " s";
    return s.str();
}

std::string DescribeScriptValue(const nlohmann::json& value) {
    return ValueTextImpl(value);
}

std::string DescribeWords(const std::vector<std::string>& words) {
    return DescribeWordsImpl(words);
}

std::string DescribeCondition(const ScriptCondition& condition) {
    // Each kind in the variant needs a lambda here, and all must return std::string, or the visit
    // does not compile.
    return std::visit(
        Overloaded{
            [](const KeyCondition& c) {
                std::string s = "key " + Name(c.key) + " " + OpText(c.op);
                // These two operators take no operand, so the value is left out.
                if (c.op == KeyCondition::Op::Exists || c.op == KeyCondition::Op::Missing) return s;
                if (auto i = std::get_if<std::int32_t>(&c.value))
                    return s + " " + std::to_string(*i);
                // Strings are quoted even when plain, so the string "2" and the integer 2 stay
                // distinct in messages.
                return s + " " + ScriptQuote(std::get<std::string>(c.value));
            },
            [](const ActiveCondition& c) {
                const char* state = c.state == ActiveCondition::State::Active     ? "active "
                                    : c.state == ActiveCondition::State::Inactive ? "inactive "
                                                                                  : "missing ";
                return state + c.target.text;
            },
            [](const LevelCondition& c) {
                return c.level ? "level " + std::to_string(*c.level) : std::string("no level");
            },
            [](const SoundCondition& c) {
                std::string count;
                // Exactly adds only the number, as in "sound Click played 2 times"; AtLeast gives
                // "sound Click played at least 2 times".
                if (c.count != SoundCondition::Count::Any) {
                    count = c.count == SoundCondition::Count::AtLeast  ? " at least "
                            : c.count == SoundCondition::Count::AtMost ? " at most "
                                                                       : " ";
                    count += std::to_string(c.times) + (c.times == 1 ? " time" : " times");
                }
                return "sound " + Name(c.clip) + (c.played ? " played" : " not played") + count +
                       (c.ever ? " ever" : "");
            },
            [](const FieldCondition& c) {
                std::string s = c.subject + " " + OpText(c.op) + " " + DescribeScriptValue(c.value);
                // A negative tolerance means the script gave none; an explicit 0 is still printed.
                if (c.tolerance >= 0) {
                    std::ostringstream t;
                    t << c.tolerance;
                    s += " within " + t.str();
                }
                return s;
            },
            [](const TextCondition& c) {
                return std::string("text ") + (c.contains ? "contains " : "") +
                       ScriptQuote(c.text) + " shown";
            },
            [](const TapCountCondition& c) { return "tapcount " + std::to_string(c.count); },
            [](const ExtensionCondition& c) { return c.name + DescribeWords(c.words); },
        },
        condition);
}

}  // namespace engine
