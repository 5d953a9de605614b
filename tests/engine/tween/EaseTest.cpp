// The easing curves at known points, their exact ends, and their parameters.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {

struct Point {
    Ease ease;
    float t;
    float expected;
    float param = engine::DEFAULT_OVERSHOOT;
    float period = 0;
};

TEST(Ease, KnownValues) {
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 1 - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        // Amplitude 1, period 0.3: the sine is at +-30 degrees of its phase there.
        {Ease::OutElastic, 0.5f, 1.015625f, 1.0f, 0.3f},
        {Ease::InElastic, 0.5f, -0.015625f, 1.0f, 0.3f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Evaluate(p.ease, p.t, p.param, p.period), p.expected, 1e-5f)
            << engine::EaseName(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0), 0.0f) << engine::EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1.0f) << engine::EaseName(e);
        // Out of range times are clamped.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << engine::EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << engine::EaseName(e);
        // Close to the ends the curves are continuous (no jump onto the exact value).
        EXPECT_NEAR(Evaluate(e, 1e-5f), 0.0f, 0.01f) << engine::EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-5f), 1.0f, 0.01f) << engine::EaseName(e);
    }
}

TEST(Ease, BackOvershootIsAParameter) {
    // InBack dips below 0 before rising; the dip grows with the overshoot and vanishes at 0.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.0f), Evaluate(Ease::InBack, 0.3f));
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.3f, 0.0f), 0.027f, 1e-6f);  // plain cubic
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.6f), 0.25f * (1.6f * 0.5f - 0.6f), 1e-6f);
    // OutBack overshoots past 1 and comes back.
    float peak = 0;
    for (float t = 0; t <= 1; t += 0.01f) peak = std::fmax(peak, Evaluate(Ease::OutBack, t));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}

TEST(Ease, ElasticAmplitudeAndPeriod) {
    // OutElastic overshoots 1 early; a larger amplitude overshoots further.
    float peak = 0, bigPeak = 0;
    int crossings = 0, longCrossings = 0;
    float prev = 0, prevLong = 0;
    for (float t = 0.005f; t < 1; t += 0.005f) {
        const float v = Evaluate(Ease::OutElastic, t, 1.0f);
        const float big = Evaluate(Ease::OutElastic, t, 2.0f);
        const float slow = Evaluate(Ease::OutElastic, t, 1.0f, 0.6f);
        peak = std::fmax(peak, v);
        bigPeak = std::fmax(bigPeak, big);
        if ((prev - 1) * (v - 1) < 0) ++crossings;
        if ((prevLong - 1) * (slow - 1) < 0) ++longCrossings;
        prev = v;
        prevLong = slow;
    }
    EXPECT_GT(peak, 1.2f);
    EXPECT_GT(bigPeak, peak);
    // A longer period means fewer swings round the end value.
    EXPECT_LT(longCrossings, crossings);
    // An amplitude below 1 counts as 1.
    EXPECT_EQ(Evaluate(Ease::InElastic, 0.7f, 0.2f), Evaluate(Ease::InElastic, 0.7f, 1.0f));
}

}  // namespace
