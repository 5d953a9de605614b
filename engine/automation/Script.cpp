#include "engine/automation/Script.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

std::string Quote(const std::string& s) {
    return nlohmann::json(s).dump();
}

// A name as a script writes it: bare when it is a plain word, quoted otherwise.
std::string Name(const std::string& s) {
    bool plain = !s.empty();
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-'))
            plain = false;
    return plain ? s : Quote(s);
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

std::string DescribeCondition(const ScriptCondition& condition) {
    return std::visit(
        Overloaded{
            [](const KeyCondition& c) {
                std::string s = "key " + Name(c.key) + " " + OpText(c.op);
                if (c.op == KeyCondition::Op::Exists || c.op == KeyCondition::Op::Missing) return s;
                if (auto i = std::get_if<std::int32_t>(&c.value))
                    return s + " " + std::to_string(*i);
                return s + " " + Quote(std::get<std::string>(c.value));
            },
            [](const ActiveCondition& c) {
                const char* state = c.state == ActiveCondition::State::Active     ? "active "
                                    : c.state == ActiveCondition::State::Inactive ? "inactive "
                                                                                  : "missing ";
                return state + c.target.text;
            },
            [](const LevelCondition& c) { return "level " + std::to_string(c.level); },
            [](const SoundCondition& c) {
                return "sound " + Name(c.clip) + (c.played ? " played" : " not played") +
                       (c.ever ? " ever" : "");
            },
            [](const TextCondition& c) {
                return std::string("text ") + (c.contains ? "contains " : "") + Quote(c.text) +
                       " shown";
            },
            [](const TapCountCondition& c) { return "tapcount " + std::to_string(c.count); },
        },
        condition);
}

}  // namespace engine
