/*
 * Finds the two keys around a time and blends their values with the later key's easing, and
 * matches easing names by reducing both sides to one bare spelling.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key later than `time`; the one before it starts the segment.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave `time` between the first and last key, so both neighbours exist.
    // Keys at 0 and 2 with values 10 and 20, linear, give 12.5 at 0.5.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (b.hold) return a.value;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * engine::Evaluate(b.ease, (time - a.time) / span);
}

namespace {
std::string Squash(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '-' && c != '_' && c != ' ')
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // "ease-out-back" becomes "outback"; the length test keeps a bare "ease" from becoming empty.
    if (out.rfind("ease", 0) == 0 && out.size() > 4) out.erase(0, 4);
    return out;
}
}  // namespace

std::optional<Ease> ParseEase(std::string_view name) {
    const std::string wanted = Squash(name);
    // InOutBounce is the last curve of the set.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        if (Squash(EaseName(e)) == wanted) return e;
    }
    return std::nullopt;
}

}  // namespace engine
