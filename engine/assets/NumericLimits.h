// Numbers no template can mean: not finite, too big for the float a field holds, or far outside
// any sane range for what their key names (positions, sizes, scales, durations). Such a number
// would not fail to load on its own: it would put an object out of the world, make a tween that
// never ends or poison the physics with infinities, so the validator refuses it by its place.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class ReadContext;

// Limits of what a number under a key can be, by the key's name.
struct NumericLimit {
    const char* what;  // for the message: "position", "duration"...
    double maxMagnitude;
};

// The limit for a key (case does not matter), or none: "anchoredPosition" is an extent,
// "fadeDuration" a duration, "localScale" a scale.
const NumericLimit* NumericLimitFor(std::string_view key);

// Records an error at the JSON path of every number of the document that breaks the limits;
// `prefix` goes before each path (a nested file's place in the template that nests it).
void CheckNumericLimits(const nlohmann::json& document, ReadContext& ctx,
                        const std::string& prefix = {});

}  // namespace engine
