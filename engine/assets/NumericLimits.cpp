/*
 * Walks a JSON document and records an error, under its JSON pointer path, for a number that is
 * not finite, does not fit 32 bits or is too large for its key. CheckNumericLimits starts Walk
 * without a limit; Walk looks one up through NumericLimitFor at each object key and hands the
 * numbers it meets to CheckNumber. An error does not stop the walk, so one pass reports every bad
 * number, once each.
 */
#include "engine/assets/NumericLimits.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/ReadContext.h"

namespace engine {
namespace {

// The world is 8 units tall and the interface 800; nothing in a room lies a hundred thousand
// units away, grows ten thousand times, or lasts an hour.
constexpr double MAX_EXTENT = 100000;
constexpr double MAX_SCALE = 10000;
constexpr double MAX_DURATION = 3600;

constexpr NumericLimit SCALE{"scale", MAX_SCALE};
constexpr NumericLimit DURATION{"duration", MAX_DURATION};
constexpr NumericLimit EXTENT{"position or size", MAX_EXTENT};

// Checked in this order, so "timeScale" is a scale and "sizeDelta" an extent.
struct KeyWord {
    std::string_view word;
    const NumericLimit* limit;
};
// The words are lower case because keys are lowered before the search. The place of a new word
// matters: "timeLimit" holds both "time" and "limit" and is a duration, since "time" comes first.
constexpr std::array<KeyWord, 19> KEY_WORDS = {{
    {"scale", &SCALE},       {"duration", &DURATION}, {"delay", &DURATION}, {"seconds", &DURATION},
    {"interval", &DURATION}, {"period", &DURATION},   {"time", &DURATION},  {"position", &EXTENT},
    {"offset", &EXTENT},     {"size", &EXTENT},       {"width", &EXTENT},   {"height", &EXTENT},
    {"radius", &EXTENT},     {"distance", &EXTENT},   {"border", &EXTENT},  {"limit", &EXTENT},
    {"spacing", &EXTENT},    {"padding", &EXTENT},    {"point", &EXTENT},
}};

// Integers a field can hold: any 32-bit value, signed or not (masks use the top bit).
constexpr double MIN_INTEGER = std::numeric_limits<std::int32_t>::min();
constexpr double MAX_INTEGER = std::numeric_limits<std::uint32_t>::max();

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Going over the characters once keeps the '~' of a replacement from being escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string Escape(const std::string& key) {  // a JSON pointer token
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

void CheckNumber(const nlohmann::json& j, const NumericLimit* limit, const std::string& path,
                 ReadContext& ctx) {
    const double value = j.get<double>();
    if (!std::isfinite(value)) {
        ctx.Error(path, "the number is not finite");
        return;
    }
    if (j.is_number_float() && std::fabs(value) > std::numeric_limits<float>::max()) {
        ctx.Error(path, "the number " + j.dump() + " does not fit a 32-bit float");
        return;
    }
    // Integers are compared as doubles, which hold both bounds exactly: 4294967295 passes and
    // 4294967296 is refused.
    if (!j.is_number_float() && (value < MIN_INTEGER || value > MAX_INTEGER)) {
        ctx.Error(path, "the integer " + j.dump() + " does not fit 32 bits");
        return;
    }
    // The bound itself is allowed: 100000 under "width" passes, 100001 does not.
    if (limit && std::fabs(value) > limit->maxMagnitude) {
        char bound[32];
        std::snprintf(bound, sizeof bound, "%g", limit->maxMagnitude);
        ctx.Error(path, "the number " + j.dump() + " is far outside any sane " + limit->what +
                            " (at most " + bound + " either way)");
    }
}

void Walk(const nlohmann::json& j, const NumericLimit* limit, const std::string& path,
          ReadContext& ctx) {
    if (j.is_number()) {
        CheckNumber(j, limit, path, ctx);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            Walk(j[i], limit, path + "/" + std::to_string(i), ctx);  // [x, y, z] share their key
    } else if (j.is_object()) {
        // Each key sets the limit afresh, even to none: in {"size": {"x": 5}} the 5 is checked
        // under "x", which matches no word.
        for (const auto& [key, value] : j.items())
            Walk(value, NumericLimitFor(key), path + "/" + Escape(key), ctx);
    }
}

}  // namespace

// A word matches anywhere in the key. The result points at a constant, so it stays valid for the
// whole run.
const NumericLimit* NumericLimitFor(std::string_view key) {
    const std::string lower = Lower(key);
    for (const KeyWord& k : KEY_WORDS)
        if (lower.find(k.word) != std::string::npos) return k.limit;
    return nullptr;
}

void CheckNumericLimits(const nlohmann::json& document, ReadContext& ctx,
                        const std::string& prefix) {
    Walk(document, nullptr, prefix, ctx);
}

}  // namespace engine
