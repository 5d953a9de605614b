// One animated number over time: keyframes (time, value) and, on each key, the easing that
// leads into it from the key before. Before the first key the curve holds the first value,
// after the last key the last value.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;  // from the previous key to this one
    bool hold = false;         // keep the previous value until this key, then jump
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {}

    // Keys must be in time order (the controller parser checks it).
    const std::vector<Keyframe>& keys() const { return _keys; }
    float Evaluate(float time) const;
    float length() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
};

// "OutBack", "outBack", "easeOutBack", "ease-out-back", "out_back": any spelling of a curve's name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
