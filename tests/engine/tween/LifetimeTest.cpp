// Kill and complete, kill by target, destroyed targets, changes from inside callbacks, handles
// that outlive their scene, and exact repeatability on a fixed step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTo.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

class Lifetime : public TweenFixture {
protected:
    // Puts the box back at x = 0 so that every run has the same start. The counters are not reset:
    // expectations in a test are running totals over all tweens made here.
    Tween Counted(float duration) {
        box->SetLocalPosition({0, 0, 0});
        return tween::LocalMoveX(box, 1, duration)
            .OnComplete([this] { ++completes; })
            .OnKill([this] { ++kills; });
    }
    int completes = 0;
    int kills = 0;
};

TEST_F(Lifetime, CompleteRunsTheCallbackOnceAndKillDoesNot) {
    Tween t = Counted(1);
    Frames(10);
    // Ten of the 60 frames have played. Complete jumps to the end value and calls both OnComplete
    // and OnKill.
    t.Complete();
    EXPECT_EQ(box->localPosition().x, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    // The tween is finished, so neither call may move the box or raise a counter again.
    t.Complete();
    t.Kill(true);
    Frames(60);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);

    Tween k = Counted(1);
    Frames(10);
    const float x = box->localPosition().x;
    k.Kill();
    Frames(60);
    EXPECT_EQ(box->localPosition().x, x);  // stays where it was
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);

    Counted(1).Kill(true);  // before it ever ran: still jumps to the end
    EXPECT_EQ(box->localPosition().x, 1.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(kills, 3);

    // An endless tween completes at the end of its loop.
    Tween endless = Counted(0.5f).SetLoops(-1, LoopType::Yoyo);
    // One loop of 0.5 s takes 30 frames, so frame 40 lies in the second loop, which runs from 1
    // back to 0. Completing there lands on 0, not 1.
    Frames(40);  // in the backward loop
    endless.Complete();
    EXPECT_EQ(box->localPosition().x, 0.0f);
    EXPECT_EQ(completes, 3);
}

TEST_F(Lifetime, KillByTarget) {
    GameObject* other = scene.CreateObject("Other");
    float value = 0;
    Tween move = tween::LocalMoveX(box, 1, 1);
    // The target is the GameObject here, while move is registered on its transform. That
    // difference decides which KillTweens call reaches it.
    Tween onObject = TweenTo(
        object, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1);
    Tween elsewhere = tween::LocalMoveX(other->transform(), 1, 1);
    Frames(5);
    EXPECT_TRUE(tweens().IsTweening(box));
    EXPECT_TRUE(tweens().IsTweening(object));  // through its transform too

    EXPECT_EQ(KillTweens(box), 1);  // the transform's own tweens only
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(onObject.IsActive());
    tween::LocalMoveY(box, 1, 1);
    // The count is onObject plus the new LocalMoveY. Passing true completes them first, so both
    // end values are written.
    EXPECT_EQ(KillTweens(object, true), 2);  // the object's and its components'
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(box->localPosition().y, 1.0f);
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 1);
    EXPECT_EQ(tweens().KillEverything(), 1);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(Lifetime, DestroyedTargetIsDroppedWithoutCalls) {
    int sets = 0;
    // Getter and setter go through box, so a single call after the object is destroyed would use a
    // dead pointer. The count of sets shows whether that happens.
    Tween t = TweenTo(
                  box, [this] { return box->localPosition().x; },
                  [this, &sets](float x) {
                      ++sets;
                      box->SetLocalPosition({x, 0, 0});
                  },
                  1.0f, 1)
                  .OnComplete([this] { ++completes; })
                  .OnKill([this] { ++kills; });
    Tween shake = tween::ShakePosition(box, 1, 0.5f);
    Sequence s(scene);
    bool after = false;
    s.Append(tween::LocalMoveY(box, 1, 0.5f)).AppendCallback([&] { after = true; });
    Tween completedLate = tween::LocalMoveX(box, 4, 1);
    Frames(10);
    const int setsBefore = sets;
    scene.Destroy(object);
    // Destroys the object right away, with no tween update in between, so the Complete below must
    // find out by itself that its target is gone.
    scene.FlushDestroys();
    completedLate.Complete();  // gone before the tween system noticed: no write
    EXPECT_FALSE(completedLate.IsActive());
    Frames(1);
    Frames(60);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(shake.IsActive());
    // Losing the target is neither completion nor a kill: no callback runs, unlike after Kill.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_TRUE(after);  // the sequence goes on without the lost tween
    EXPECT_EQ(tweens().ActiveCount(), 0);
    t.Complete();
    t.Kill(true);
    EXPECT_EQ(completes, 0);
}

TEST_F(Lifetime, CallbacksMayAddAndKillTweens) {
    Tween victim = tween::LocalMoveY(box, 5, 1);
    Tween chained;
    Tween self;
    int updates = 0;
    // The returned handle is dropped, yet the tween plays on: the handle does not own it. It
    // completes after 15 frames.
    tween::LocalMoveX(box, 1, 0.25f).OnComplete([&] {
        victim.Kill();
        chained = tween::LocalMoveX(box, 2, 0.25f);
        KillTweens(box);  // kills chained too: everything on the box at this moment
        // Created after the KillTweens call, so it survives and reaches 3 within the next 15
        // frames.
        chained = tween::LocalMoveX(box, 3, 0.25f).SetEase(Ease::Linear);
    });
    // The lambda captures self by reference and reads it only during an update, by which time the
    // assignment has been made.
    self = tween::ScaleX(box, 2, 1).OnUpdate([&] {
        if (++updates == 3) self.Kill();  // from inside its own callback
    });
    Frames(15);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(chained.IsActive());
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(updates, 3);
    Frames(15);
    EXPECT_EQ(box->localPosition().x, 3.0f);

    // A completion callback that completes another tween that completes the first again.
    Tween a, b;
    int aDone = 0, bDone = 0;
    a = tween::LocalMoveX(box, 0, 1).OnComplete([&] {
        ++aDone;
        b.Complete();
    });
    b = tween::LocalMoveY(box, 0, 1).OnComplete([&] {
        ++bDone;
        a.Complete();
    });
    // Completing a runs its callback, which completes b, whose callback completes a once more. By
    // then a counts as done, so the chain ends and each callback has run once.
    a.Complete();
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 1);
}

TEST_F(Lifetime, HandlesOutliveTheScene) {
    Tween kept;
    bool called = false;
    {
        Scene s;
        Transform* t = s.CreateObject("Gone")->transform();
        kept = tween::LocalMoveX(t, 1, 1).OnKill([&] { called = true; });
        s.Tick(tweentest::STEP);
        EXPECT_TRUE(kept.IsActive());
    }
    // Destroying the scene ends the tween without calling OnKill.
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);
    kept.Complete();
    // Setters on a dead handle do nothing but still return something to chain on.
    kept.SetEase(Ease::InBack).SetLoops(3).Pause();
    EXPECT_FALSE(called);
    // A handle that never had a tween answers like one whose tween has ended.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);
}

// Everything at once, twice: the frames must match bit for bit.
std::vector<Vec3> Scripted() {
    Scene s;
    s.time().SetFixedStep(tweentest::STEP);
    // Both runs need the same seed, as anything drawn from the scene's random numbers would
    // otherwise differ between them.
    s.random().Seed(99);
    Transform* a = s.CreateObject("A")->transform();
    Transform* b = s.CreateObject("B")->transform();
    tween::ShakePosition(a, 1.3f, Vec3{0.4f, 0.2f, 0}, 12, 70);
    tween::PunchScale(b, {0.2f, 0.2f, 0}, 0.8f).SetLoops(3, LoopType::Yoyo);
    Sequence seq(s);
    seq.Append(tween::LocalRotate(b, {0, 0, 200}, 0.7f).SetEase(Ease::InOutElastic))
        .Join(tween::LocalMoveY(b, 2, 0.3f).SetEase(Ease::OutBounce))
        .AppendCallback([a] { tween::ShakeRotation(a, 0.5f, 20); })
        .Append(tween::LocalMoveX(b, -1, 0.4f).SetEase(Ease::InBack, 0.6f));
    seq.SetLoops(2, LoopType::Restart);
    std::vector<Vec3> frames;
    // 200 frames are about 3.3 s, enough for all to finish: the punch takes 3 x 0.8 = 2.4 s, the
    // sequence 2 x (0.7 + 0.4) = 2.2 s, and the last rotation shake ends at 2.3 s.
    for (int i = 0; i < 200; ++i) {
        s.Tick(tweentest::STEP);
        // Each frame adds five values in this order, so a reported index i belongs to loop step i
        // / 5 and property i % 5: value 7 is b's position in step 1.
        frames.push_back(a->localPosition());
        frames.push_back(a->localEulerAngles());
        frames.push_back(b->localPosition());
        frames.push_back(b->localScale());
        frames.push_back(b->localEulerAngles());
    }
    return frames;
}

TEST(Repeatability, TwoFixedStepRunsAreIdentical) {
    const auto first = Scripted();
    const auto second = Scripted();
    ASSERT_EQ(first.size(), second.size());
    // Compares exactly, with no tolerance, and stops at the first difference because later values
    // would most likely differ too.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
}

}  // namespace
