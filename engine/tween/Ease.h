// Easing curves: the classic Penner set, mapping normalised time 0..1 to progress. Every curve
// gives exactly 0 at t = 0 and 1 at t = 1; back and elastic curves leave 0..1 in between.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The one easing the whole game uses where none is named.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
// Back curves: how far they pull back or overshoot. Elastic curves read the same parameter as
// their amplitude (values below 1 count as 1), so both families share one default.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// Progress at normalised time t (clamped to 0..1). `period` shapes elastic curves; 0 means the
// curve's usual period (0.3, or 0.45 for InOutElastic).
float Evaluate(Ease ease, float t, float overshootOrAmplitude = DEFAULT_OVERSHOOT,
               float period = 0);

// "OutQuad" and the like, for logs and tools.
const char* EaseName(Ease ease);

}  // namespace engine
