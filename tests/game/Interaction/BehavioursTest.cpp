// Drag, shake and tilt behaviours of a room and the drag threshold, through the real device and
// pointer path: drags held inside their limits per direction with listeners told of every step
// and release, shake progress from the direction of the acceleration, tilt bands.
#include <gtest/gtest.h>

#include <cmath>

#include "KitWorld.h"
#include "game/Interaction/DragBehaviour.h"
#include "game/Interaction/DragTresholdFixer.h"
#include "game/Interaction/ShakeBehaviour.h"
#include "game/Interaction/TiltBehaviour.h"

namespace {

class TestDrag : public DragBehaviour {
    KH_COMPONENT(TestDrag, DragBehaviour)
public:
    int steps = 0, releases = 0, hookSteps = 0, hookReleases = 0;
    engine::Transform* lastTarget = nullptr;
    TestDrag() {
        onDragEvent.Add(OnDragDelegate::Bind(this, &TestDrag::Step));
        onDragCompletedEvent.Add(OnDragDelegate::Bind(this, &TestDrag::Release));
    }

protected:
    void OnDrag(engine::Transform*) override { ++hookSteps; }
    void OnDragCompleted(engine::Transform*) override { ++hookReleases; }

private:
    void Step(engine::Transform* t) {
        ++steps;
        lastTarget = t;
    }
    void Release(engine::Transform*) { ++releases; }
};
KH_REGISTER(TestDrag) {}

class TestShake : public ShakeBehaviour {
    KH_COMPONENT(TestShake, ShakeBehaviour)
public:
    int completed = 0, started = 0, frames = 0;
    engine::Vec3 orientationAtStart{9, 9, 9};

protected:
    void OnShakeComplete() override { ++completed; }
    void OnStart() override {
        ++started;
        orientationAtStart = orientation;
    }
    void OnUpdate() override { ++frames; }
};
KH_REGISTER(TestShake) {}

class TestTilt : public TiltBehaviour {
    KH_COMPONENT(TestTilt, TiltBehaviour)
public:
    int left = 0, right = 0, started = 0, frames = 0;
    int rightSeenByHook = -1;  // `right` when the room's frame hook last ran

protected:
    void OnTiltLeft() override { ++left; }
    void OnTiltRight() override { ++right; }
    void OnStart() override { ++started; }
    void OnUpdate() override {
        ++frames;
        rightSeenByHook = right;
    }
};
KH_REGISTER(TestTilt) {}

class Behaviours : public ::testing::Test {
protected:
    void SetUp() override { world.Room("Behaviours"); }
    template <class T>
    T* At(const std::string& name) {
        return world.Get<T>("/Level/Behaviours/" + name);
    }
    // The acceleration pointing `degrees` from the x axis in the screen plane.
    static std::string Tilt(float degrees) {
        const float r = degrees * engine::DEG2RAD;
        return "tilt " + std::to_string(std::cos(r)) + " " + std::to_string(std::sin(r)) + " 0\n";
    }
    kit::KitWorld world{"tests/game/Interaction/rooms"};
};

}  // namespace

TEST_F(Behaviours, DragsStayInsideTheirLimitsAndMoveOnlyTheirAxes) {
    struct Case {
        const char* name;
        const char* to;  // world point the finger slides to
        engine::Vec3 end;
    };
    const Case cases[] = {
        // From local x 0.5 the finger goes 1.7 right: clamped at 1.5; y keeps 2.0.
        {"Horizontal", "(2.2, 3.6)", {1.5f, 2.0f, 0}},
        // 1.5 down from local y 0: clamped at -0.5; x keeps -1.5.
        {"Vertical", "(-1.0, -0.5)", {-1.5f, -0.5f, 0}},
        // Both axes move, each clamped: x 2.2 -> 1.6, y 1.0 -> 0.5.
        {"Both", "(2.2, 2.0)", {1.6f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(world.Play(std::string("drag /Level/Behaviours/") + c.name + " to " + c.to +
                             " duration 0.3\nwait 0.4"),
                  "")
            << c.name;
        auto* drag = At<TestDrag>(c.name);
        const engine::Vec3 p = drag->transform()->localPosition();
        EXPECT_NEAR(p.x, c.end.x, 1e-4) << c.name;
        EXPECT_NEAR(p.y, c.end.y, 1e-4) << c.name;
        EXPECT_GT(drag->steps, 5) << c.name;
        EXPECT_EQ(drag->hookSteps, drag->steps) << c.name;
        EXPECT_EQ(drag->lastTarget, drag->transform()) << c.name;
        EXPECT_EQ(drag->releases, 1) << c.name;
        EXPECT_EQ(drag->hookReleases, 1) << c.name;
    }
    EXPECT_EQ(world.Played("DragTable"), 1) << "only the horizontal handle has a drag sound";
}

TEST_F(Behaviours, APlainTapOnADragHandleStillReportsTheRelease) {
    ASSERT_EQ(world.Play("tap /Level/Behaviours/Vertical"), "");
    auto* drag = At<TestDrag>("Vertical");
    EXPECT_EQ(drag->steps, 0);
    EXPECT_EQ(drag->releases, 1);
    EXPECT_EQ(drag->hookReleases, 1);
    EXPECT_EQ(drag->transform()->localPosition(), (engine::Vec3{-1.5f, 0, 0}));
}

TEST_F(Behaviours, ShakeProgressCountsTurnsOfTheAccelerationOfAtLeastTheAngle) {
    auto* shake = At<TestShake>("Shaker");
    const float step = 0.1f * (1.0f / 60.0f);  // speed x frame time
    // Checks come every tenth of a second; each row turns the acceleration once and waits for
    // the check.
    ASSERT_EQ(world.Play(Tilt(0) + "wait 0.3"), "");
    shake->Reset();
    struct Case {
        float degrees;
        float progress;
    };
    const Case cases[] = {
        {4, 0},            // 4 degrees: below the angle, the reference stays at 0
        {8, step},         // slow turning adds up: 8 from the reference counts
        {14, 2 * step},    // 6 more: counts
        {-178, 3 * step},  // across the negative axis there is no wrap-around: 192 degrees
        {179, 4 * step},   // ... and 357 back
    };
    for (const Case& c : cases) {
        ASSERT_EQ(world.Play(Tilt(c.degrees) + "wait 0.25"), "");
        EXPECT_NEAR(shake->progress, c.progress, 1e-6) << c.degrees;
    }
    EXPECT_EQ(shake->completed, 0);
}

TEST_F(Behaviours, AFullShakeCallsTheRoomAndStartsAgain) {
    auto* shake = At<TestShake>("Shaker");
    shake->speed = 15;  // a quarter per counted step
    ASSERT_EQ(world.Play("shake 1"), "");
    EXPECT_GE(shake->completed, 1);
    EXPECT_LT(shake->progress, 1);
}

TEST_F(Behaviours, TiltCallsLeftOrRightEveryFrameInsideTheirBands) {
    auto* tilt = At<TestTilt>("Tilter");
    struct Case {
        float x;
        int left, right;
    };
    const Case cases[] = {{-0.85f, 10, 0}, {-1.15f, 10, 0}, {0.5f, 0, 0},
                          {0.79f, 0, 0},   {1.1f, 0, 10},   {-1.25f, 0, 0}};
    for (const Case& c : cases) {
        tilt->left = tilt->right = 0;
        // A script starts upright; the tilt holds from the frame after the command on.
        ASSERT_EQ(world.Play("tilt " + std::to_string(c.x) + " 0 0\nwait 10 frames"), "");
        EXPECT_EQ(tilt->left, c.left) << c.x;
        EXPECT_EQ(tilt->right, c.right) << c.x;
    }
}

// A room reacts in the hooks; the kit's own steps (the reset before the first frame, the shake
// and tilt tests every frame) run all the same, the tilt test after the room's frame step.
TEST_F(Behaviours, RoomHooksRunBesideTheKitsOwnSteps) {
    auto* shake = At<TestShake>("Shaker");
    auto* tilt = At<TestTilt>("Tilter");
    ASSERT_EQ(world.Play("wait 1 frame"), "");
    EXPECT_EQ(shake->started, 1);
    EXPECT_EQ(tilt->started, 1);
    const engine::Vec3 upright = world.scene.System<engine::Input>().acceleration();
    EXPECT_EQ(shake->orientationAtStart.y, upright.y) << "the reset ran before the room's start";

    shake->frames = tilt->frames = tilt->right = 0;
    ASSERT_EQ(world.Play("tilt right\nwait 10 frames"), "");
    EXPECT_EQ(shake->frames, tilt->frames);
    EXPECT_GE(tilt->frames, 10);
    EXPECT_EQ(tilt->right, 10);
    EXPECT_EQ(tilt->rightSeenByHook, 9) << "the room's frame step runs before the tilt test";
}

TEST(DragTreshold, ScalesWithTheScreenDensityRoundingHalvesToEven) {
    struct Case {
        float dpi;
        int threshold;
    };
    const Case cases[] = {{300, 15}, {420, 21}, {450, 22}, {470, 24},
                          {330, 16}, {0, 0},    {-5, 0},   {160, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(DragTresholdFixer::ScaledThreshold(c.dpi, 300, 15), c.threshold) << c.dpi;
}

TEST(DragTreshold, TheEventSystemTakesTheScaledThresholdWhenTheFixerIsCreated) {
    kit::KitWorld world("tests/game/Interaction/rooms", 420);
    EXPECT_EQ(world.scene.System<engine::EventSystem>().pixelDragThreshold, 21);
}
