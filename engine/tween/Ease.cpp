/*
 * Computes easing curves without any state: Evaluate settles the ends of the time range, then
 * picks one formula per curve. In the power and bounce families the out form is the in form turned
 * round, 1 - in(1 - t), and the in-out form plays each at double speed and half height, meeting at
 * 0.5. The helpers do no range checks of their own and rely on Evaluate passing times between 0
 * and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI / 2;
constexpr float TWO_PI = PI * 2;

// Four parabolas of the same steepness, each later one shifted to its own lowest point and raised
// so that it touches 1 where it meets its neighbours. For t = 0.5 the second applies: t becomes
// about -0.045 and the result is about 0.766.
float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1 / D) return N * t * t;
    if (t < 2 / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

// Phase shift that makes an elastic curve of amplitude a start from rest.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is raised in the caller's variable too, as the caller multiplies by it
    // afterwards; asin needs 1 / amplitude to be at most 1. An amplitude of 1.70158 with period
    // 0.3 gives a shift of about 0.03.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / TWO_PI * std::asin(1 / amplitude);
}

// Needs n of at least 1; the loop multiplies n - 1 times.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float InOutPow(float t, int n) {
    if (t < 0.5f) return Pow(2 * t, n) / 2;
    // With n = 2, t = 0.25 gives 0.125 above and t = 0.75 gives 0.875 here, so the halves mirror
    // each other.
    return 1 - Pow(2 - 2 * t, n) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t, float a, float p) {
    // Exact ends: curves like expo and elastic only approach them.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * HALF_PI);
        case Ease::OutSine:
            return std::sin(t * HALF_PI);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // Just above t = 0 this is about 0.001, not 0, which is why the ends are handled
            // before the switch.
            return std::exp2(10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return std::exp2(20 * t - 10) / 2;
            return (2 - std::exp2(10 - 20 * t)) / 2;
        case Ease::InCirc:
            // The root stays real because t is below 1 here.
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
            return (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
        case Ease::InElastic: {
            if (p <= 0) p = 0.3f;
            const float s = ElasticShift(a, p);
            // At t = 1 the sine of the shift is 1 / a, so the product comes to 1 and the curve
            // joins the exact end without a jump.
            return -(a * std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * TWO_PI / p));
        }
        case Ease::OutElastic: {
            if (p <= 0) p = 0.3f;
            const float s = ElasticShift(a, p);
            return a * std::exp2(-10 * t) * std::sin((t - s) * TWO_PI / p) + 1;
        }
        case Ease::InOutElastic: {
            if (p <= 0) p = 0.45f;
            const float s = ElasticShift(a, p);
            // u runs from -1 to 1, and both halves give 0.5 at u = 0.
            const float u = 2 * t - 1;
            if (u < 0) return -0.5f * a * std::exp2(10 * u) * std::sin((u - s) * TWO_PI / p);
            return 0.5f * a * std::exp2(-10 * u) * std::sin((u - s) * TWO_PI / p) + 1;
        }
        case Ease::InBack:
            // With a = 1.70158, t = 0.5 gives about -0.088, the pull back below the start. With a
            // = 0 this is a plain cubic.
            return t * t * ((a + 1) * t - a);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((a + 1) * u + a) + 1;
        }
        case Ease::InOutBack: {
            const float s = a * 1.525f;
            const float u = 2 * t;
            // At u = 1 both branches give 0.5 whatever s is, so the overshoot can change without
            // breaking the join.
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            const float v = u - 2;
            return (v * v * ((s + 1) * v + s) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1 - OutBounce(1 - 2 * t)) / 2;
            return (OutBounce(2 * t - 1) + 1) / 2;
    }
    // Reached only by a value that is no enumerator; it runs linearly.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease.
    static constexpr const char* NAMES[] = {
        "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
        "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
        "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
        "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
        "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
        "InOutBounce"};
    // Unsigned turns a negative value into a huge one, so one comparison covers both ends.
    const auto i = static_cast<unsigned>(ease);
    return i < std::size(NAMES) ? NAMES[i] : "?";
}

}  // namespace engine
