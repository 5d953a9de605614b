// Tween timing on a fixed step: progress, the frame of completion, delays, loops, speeds and
// time scales.
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTo.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

// Runs tweens on a scene stepped in fixed 1/60 s frames and checks both the value reached and the
// frame in which the completion callback fires. MoveX puts the box back at x 0 and starts a linear
// tween whose callback appends the scene's frame number to completedAt. Those numbers count from
// the start of the test, not of the tween, so a test with several stages adds the frames already
// run and clears completedAt between stages.
class Timing : public TweenFixture {
protected:
    float X() const { return box->localPosition().x; }
    // A linear 0 -> 1 move of x over `duration` that notes the frame it completes in.
    Tween MoveX(float duration) {
        box->SetLocalPosition({0, 0, 0});
        return tween::LocalMoveX(box, 1, duration).SetEase(Ease::Linear).OnComplete([this] {
            completedAt.push_back(Frame());
        });
    }
    std::vector<long> completedAt;
};

TEST_F(Timing, DefaultEaseAtMidTimeAndCompletionFrame) {
    box->SetLocalPosition({0, 0, 0});
    Tween t =
        tween::LocalMoveX(box, 1, 0.5f).OnComplete([this] { completedAt.push_back(Frame()); });
    EXPECT_EQ(tweens().ActiveCount(), 1);
    Frames(15);
    // Out-quad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(X(), 0.75f, 1e-4f);  // ease-out-quad at half time
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-5f);
    Frames(14);
    EXPECT_TRUE(completedAt.empty());
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_EQ(completedAt, std::vector<long>{30});  // created before frame 1: 30 frames of 1/60
    EXPECT_EQ(X(), 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(tweens().ActiveCount(), 0);
    // Frames run past the end show that the callback fires once and not again.
    Frames(5);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(Timing, StartsTheFrameAfterItIsCreated) {
    // Made in the completion callback of frame 30: first advanced in frame 31.
    MoveX(0.5f).OnComplete([this] {
        // This callback replaces the one MoveX set; if both ran, 30 would be listed twice and the
        // last check would fail.
        completedAt.push_back(Frame());
        tween::LocalMoveY(box, 1, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
            completedAt.push_back(Frame());
        });
    });
    Frames(30);
    EXPECT_EQ(box->localPosition().y, 0.0f);
    Frames(1);
    EXPECT_NEAR(box->localPosition().y, 1.0f / 30, 1e-5f);
    Frames(29);
    EXPECT_EQ(completedAt, (std::vector<long>{30, 60}));
}

TEST_F(Timing, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    box->SetLocalPosition({0, 0, 0});
    Tween t =
        tween::LocalMoveX(box, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([this] {
            completedAt.push_back(Frame());
        });
    Frames(10);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    box->SetLocalPosition({0.5f, 0, 0});  // moved by someone else while the tween waits
    // Five frames use up the rest of the 15-frame delay, and 15 more are half the move: 0.5 + 0.5
    // * 0.5 = 0.75.
    Frames(5 + 15);
    EXPECT_NEAR(X(), 0.75f, 1e-4f);  // halfway from 0.5, not from 0
    Frames(15);
    EXPECT_EQ(completedAt, std::vector<long>{45});
    // The delay counts neither in Duration nor, while it runs, in Elapsed.
    EXPECT_EQ(t.Duration(), 0.5f);
}

TEST_F(Timing, Loops) {
    struct Case {
        LoopType type;
        int loops;
        // With 1/3 of the second loop done, Restart is at 1/3, Yoyo on its way back at 1 - 1/3,
        // and Incremental at 1 + 1/3.
        float atFrame40;
        // Yoyo ends at 0 after an even number of loops and at 1 after an odd one; Incremental
        // gains 1 per loop.
        float atEnd;
    };
    // Frame 40 is 1/3 into the second 0.5 s loop.
    const Case cases[] = {
        {LoopType::Restart, 2, 1.0f / 3, 1.0f},
        {LoopType::Yoyo, 2, 2.0f / 3, 0.0f},
        {LoopType::Yoyo, 3, 2.0f / 3, 1.0f},
        {LoopType::Incremental, 3, 4.0f / 3, 3.0f},
    };
    for (const Case& c : cases) {
        int steps = 0;
        completedAt.clear();
        Tween t = MoveX(0.5f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        Frames(40);
        EXPECT_NEAR(X(), c.atFrame40, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(t.CompletedLoops(), 1);
        // Cases share one scene, so the second case, for example, starts at frame 60 and must
        // complete at 60 + 60 = 120.
        const long start = Frame() - 40;
        Frames(30 * c.loops - 40);
        EXPECT_EQ(X(), c.atEnd) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completedAt, std::vector<long>{start + 30 * c.loops});
        EXPECT_FLOAT_EQ(t.Duration(), 0.5f * static_cast<float>(c.loops));
    }
}

TEST_F(Timing, EndlessLoopNeverCompletes) {
    int steps = 0;
    Tween t = MoveX(0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    // 615 frames are 20 whole loops of 30 and half of another, hence 20 steps and x at 0.5.
    Frames(60 * 10 + 15);  // ten seconds and a quarter
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(completedAt.empty());
    EXPECT_EQ(steps, 20);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    EXPECT_TRUE(std::isinf(t.Duration()));
    // Passing false leaves the loops out and gives the length of a single one.
    EXPECT_EQ(t.Duration(false), 0.5f);
}

TEST_F(Timing, SpeedTimeScaleAndUnscaledTime) {
    MoveX(0.5f).SetSpeed(2);
    Frames(15);
    EXPECT_EQ(completedAt, std::vector<long>{15});

    // The scene's tween time scale slows every tween; so does the game's.
    completedAt.clear();
    tweens().SetTimeScale(0.5f);
    MoveX(0.5f);
    Frames(60);
    // Half speed stretches 30 frames to 60, on top of the 15 already run.
    EXPECT_EQ(completedAt, std::vector<long>{75});
    tweens().SetTimeScale(1);

    // A paused game stops game-clock tweens but not those on unscaled time.
    completedAt.clear();
    scene.time().SetTimeScale(0);
    Tween frozen = MoveX(0.5f);
    Tween menu = tween::LocalMoveY(box, 1, 0.5f).SetUpdate(true);
    Frames(30);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_TRUE(frozen.IsActive());
    EXPECT_FALSE(menu.IsActive());
    EXPECT_EQ(box->localPosition().y, 1.0f);
    scene.time().SetTimeScale(1);
    // The frozen tween made no progress during the pause, so it still needs its full 30 frames.
    Frames(30);
    EXPECT_FALSE(frozen.IsActive());
}

TEST_F(Timing, PauseAndPlay) {
    Tween t = MoveX(0.5f);
    Frames(10);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    const float x = X();
    Frames(20);
    EXPECT_EQ(X(), x);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Frames(20);
    // Ten frames before the pause, 20 paused and the remaining 20 after it make 50.
    EXPECT_EQ(completedAt, std::vector<long>{50});
}

TEST_F(Timing, RelativeEndValueAndZeroDuration) {
    box->SetLocalPosition({1, 0, 0});
    // Relative adds the end value to the start: 1 + 2 = 3.
    tween::LocalMoveX(box, 2, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(X(), 3.0f);

    // No length: done in its first frame, with the callback.
    bool done = false;
    tween::LocalMoveX(box, -1, 0).OnComplete([&] { done = true; });
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(X(), -1.0f);
}

TEST_F(Timing, TweenToEveryValueType) {
    float f = 0;
    Vec2 v2{};
    Color c{0, 0, 0, 0};
    // The getter supplies the start value and the setter receives each new one; both capture
    // locals by reference, so those must outlive the frames that run the tween.
    TweenTo(
        box, [&] { return f; }, [&](float x) { f = x; }, 2.0f, 0.5f)
        .SetEase(Ease::Linear);
    TweenTo(
        object, [&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{2, 4}, 0.5f)
        .SetEase(Ease::Linear);
    TweenTo(
        box, [&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 1}, 0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(f, 1.0f, 1e-4f);
    EXPECT_NEAR(v2.y, 2.0f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(v2, (Vec2{2, 4}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 1}));
}

}  // namespace
