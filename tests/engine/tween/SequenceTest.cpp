// Sequences: where appended, joined and inserted tweens and callbacks fall, loops, nesting,
// completing and what a sequence refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

class Sequences : public TweenFixture {
protected:
    // Notes "<name>@<frame>" when called.
    std::function<void()> Note(std::string name) {
        return [this, name] { journal.push_back(name + "@" + std::to_string(Frame())); };
    }
    Tween X(float to, float duration, std::string name) {
        return tween::LocalMoveX(box, to, duration).SetEase(Ease::Linear).OnComplete(Note(name));
    }
    Tween Y(float to, float duration, std::string name) {
        return tween::LocalMoveY(box, to, duration).SetEase(Ease::Linear).OnComplete(Note(name));
    }
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(Sequences, AppendJoinInsertIntervalAndCallbacksFallInPlace) {
    Sequence s(scene);
    s.Append(X(1, 0.5f, "a"))              // 0 .. 0.5
        .Join(Y(1, 0.25f, "joined"))       // 0 .. 0.25
        .Append(X(3, 0.5f, "b"))           // 0.5 .. 1, from where a ended
        .AppendInterval(0.25f)             // 1 .. 1.25
        .AppendCallback(Note("callback"))  // 1.25
        .Insert(0.1f, tween::ScaleX(box, 2, 0.2f).OnComplete(Note("inserted")))  // 0.1 .. 0.3
        .InsertCallback(0.5f, Note("half"));
    s.OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    EXPECT_EQ(tweens().ActiveCount(), 1);  // the sequence plays its tweens

    Frames(45);  // 0.75 s: halfway through b
    EXPECT_NEAR(box->localPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(box->localPosition().y, 1.0f);
    Frames(30);
    EXPECT_EQ(journal, (Journal{"joined@15", "inserted@18", "a@30", "half@30", "b@60",
                                "callback@75", "sequence@75"}));
    EXPECT_EQ(box->localPosition().x, 3.0f);
    EXPECT_EQ(box->localScale().x, 2.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, JoinAfterAnIntervalAndPrepending) {
    Sequence s(scene);
    s.AppendInterval(0.5f)
        .Join(X(1, 0.25f, "joined"))  // joins the interval: starts at 0
        .PrependInterval(0.25f)       // everything a quarter later
        .PrependCallback(Note("first"))
        .Prepend(Y(1, 0.25f, "prepended"));  // and another quarter
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(60);
    EXPECT_EQ(journal, (Journal{"prepended@15", "first@15", "joined@45"}));
}

TEST_F(Sequences, RestartLoopsReplayFromTheStartValues) {
    Sequence s(scene);
    s.AppendCallback(Note("begin")).Append(X(1, 0.5f, "a")).Append(Y(1, 0.5f, "b"));
    s.SetLoops(2).OnStepComplete(Note("loop"));
    Frames(75);  // a quarter into the second loop: y is back at its start before b plays
    EXPECT_NEAR(box->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(box->localPosition().y, 0.0f);
    Frames(45);
    EXPECT_EQ(journal, (Journal{"begin@1", "a@30", "b@60", "loop@60", "begin@60", "a@90", "b@120",
                                "loop@120"}));
    EXPECT_EQ(box->localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(Sequences, EndlessSequenceWithZeroLengthStep) {
    // As a drag hint: jump to the start in no time, then glide, forever.
    box->SetLocalPosition({5, 0, 0});
    Sequence s(scene);
    s.Append(tween::LocalMove(box, {0, 0, 0}, 0)).Append(X(1, 0.5f, "glide"));
    s.SetLoops(-1);
    Frames(1);
    EXPECT_NEAR(box->localPosition().x, 1.0f / 30, 1e-5f);
    Frames(29 + 15);
    EXPECT_NEAR(box->localPosition().x, 0.5f, 1e-4f);
    Frames(60 * 5);
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(journal.size(), 11u);
}

TEST_F(Sequences, YoyoAndIncrementalLoops) {
    Sequence yoyo(scene);
    yoyo.Append(X(1, 0.5f, "x")).AppendCallback(Note("end"));
    yoyo.SetLoops(2, LoopType::Yoyo);
    Frames(45);
    EXPECT_NEAR(box->localPosition().x, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(box->localPosition().x, 0.0f);
    // The callback at the turning point is passed once each way.
    EXPECT_EQ(journal, (Journal{"x@30", "end@30", "end@30"}));

    // Incremental: every loop starts from where the last one left the transform.
    Sequence up(scene);
    up.Append(tween::LocalMoveY(box, 1, 0.5f).SetRelative());
    up.SetLoops(3, LoopType::Incremental);
    Frames(90);
    EXPECT_FLOAT_EQ(box->localPosition().y, 3.0f);
}

TEST_F(Sequences, NestedSequence) {
    Sequence inner(scene);
    inner.Append(Y(1, 0.25f, "inner-a"))
        .AppendCallback(Note("inner-cb"))
        .Append(Y(0, 0.25f, "inner-b"));
    Sequence outer(scene);
    outer.Append(X(1, 0.5f, "outer-a")).Append(inner).AppendCallback(Note("outer-cb"));
    Frames(60);
    EXPECT_EQ(journal,
              (Journal{"outer-a@30", "inner-a@45", "inner-cb@45", "inner-b@60", "outer-cb@60"}));
}

TEST_F(Sequences, ChildDelayAndLoopsCountInItsPlace) {
    Sequence s(scene);
    s.Append(X(1, 0.25f, "yoyo").SetDelay(0.25f).SetLoops(2, LoopType::Yoyo))  // 0 .. 0.75
        .Append(Y(1, 0.25f, "after"));                                         // 0.75 .. 1
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(10);
    EXPECT_EQ(box->localPosition().x, 0.0f);  // still in its delay
    Frames(25);                               // 1/3 into the backward loop
    EXPECT_NEAR(box->localPosition().x, 2.0f / 3, 1e-4f);
    Frames(25);
    EXPECT_EQ(journal, (Journal{"yoyo@45", "after@60"}));
    EXPECT_EQ(box->localPosition(), (Vec3{0, 1, 0}));
}

TEST_F(Sequences, CompletePlaysOutWhatIsLeft) {
    Sequence s(scene);
    s.Append(X(1, 0.5f, "a")).AppendCallback(Note("cb")).Append(Y(2, 0.5f, "b"));
    s.OnComplete(Note("done"));
    Frames(10);
    s.Complete();
    EXPECT_EQ(journal, (Journal{"a@10", "cb@10", "b@10", "done@10"}));
    EXPECT_EQ(box->localPosition(), (Vec3{1, 2, 0}));
    s.Complete();
    Frames(60);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(Sequences, KillStopsEverythingInside) {
    Tween a = X(1, 0.5f, "a");
    Sequence s(scene);
    s.Append(a).AppendCallback(Note("cb"));
    Frames(10);
    s.Kill();
    EXPECT_FALSE(a.IsActive());
    Frames(60);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(Sequences, RefusesStartedTweensAndChangesAfterStart) {
    std::vector<std::string> warnings;
    auto old = Log::SetSink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    Tween running = X(1, 0.5f, "running");
    Frames(1);
    Sequence s(scene);
    s.Append(running);  // already playing on its own
    EXPECT_EQ(s.Duration(), 0.0f);
    s.Append(Y(1, 0.5f, "y"));
    Tween inside = Y(2, 0.5f, "other");
    s.Append(inside);
    Sequence other(scene);
    other.Append(inside);  // already in s
    s.Append(s);           // itself
    Frames(1);
    s.Append(X(5, 0.5f, "late"));  // s has started
    inside.Kill();                 // the sequence controls it
    EXPECT_TRUE(inside.IsActive());
    Log::SetSink(old);
    EXPECT_EQ(warnings.size(), 5u);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // An endless tween plays a single loop inside.
    Sequence third(scene);
    third.Append(X(1, 0.5f, "endless").SetLoops(-1));
    EXPECT_FLOAT_EQ(third.Duration(), 0.5f);
}

}  // namespace
