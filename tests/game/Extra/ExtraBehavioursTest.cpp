// The extra drag and rotate behaviours through the real pointer path (the end-of-range queries
// and the hooks of a drag; a dial turned with a direction, inside a window, and refusing jumps),
// and the angle functions they are built on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../Interaction/KitWorld.h"
#include "game/Extra/Behaviours/ExtraDragBehaviour.h"
#include "game/Extra/Behaviours/ExtraRotateBehaviour.h"
#include "game/Extra/Behaviours/MathHelper.h"

using Extra::Behaviours::ExtraDragBehaviour;
using Extra::Behaviours::ExtraRotateBehaviour;
using Extra::Behaviours::MathHelper;

namespace {

// Writes down the hooks of the drag behaviour as they run, so that one string comparison checks
// both which hooks ran and their order.
class TestExtraDrag : public ExtraDragBehaviour {
    KH_COMPONENT(TestExtraDrag, ExtraDragBehaviour)
public:
    std::string hooks;  // the hooks in the order they ran, drags counted once
    bool cacheAtAwake = false, cameraAtStart = false;

protected:
    // Compares the cached transform with the real one inside the hook itself. If the base filled
    // its cache after calling OnAwake, the flag would stay false, however correct the cache is
    // later.
    void OnAwake() override { cacheAtAwake = _transform == transform(); }
    void OnStart() override { cameraAtStart = _camera.get() != nullptr; }
    void OnPointerDownEvent() override { hooks += "down "; }
    void OnPointerDownLateEvent() override { hooks += "late "; }
    void OnDragBeginEvent() override {
        hooks += "begin ";
        // This override replaces a base hook, so it hands the call on to keep the base's own work
        // at the start of a drag under test.
        ExtraDragBehaviour::OnDragBeginEvent();
    }
    void OnDragEvent() override {
        // A drag event can come on many frames. Repeats directly after one another are folded into
        // one word, so the expected string does not depend on how many frames the drag takes.
        if (!hooks.ends_with("drag ")) hooks += "drag ";
    }
    void OnPointerUpEvent() override { hooks += "up"; }
};
KH_REGISTER(TestExtraDrag) {}

class TestRotate : public ExtraRotateBehaviour {
    KH_COMPONENT(TestRotate, ExtraRotateBehaviour)
public:
    int rotations = 0, downs = 0, ups = 0, frames = 0;
    bool cameraAtStart = false;
    // Opens the protected angle to the tests, which need it to see that the behaviour keeps track
    // of the finger even when the dial itself stays put.
    float previousAngle() const { return _previousAngle; }

protected:
    void OnStart() override { cameraAtStart = _camera.get() != nullptr; }
    void OnUpdate() override { ++frames; }
    void OnPointerDownEvent() override { ++downs; }
    void OnPointerUpEvent() override { ++ups; }
    // Counts the steps the dial is told about. A refused step does not raise the count, which the
    // rotation alone cannot show while the dial rests at an edge.
    void OnRotateEvent() override { ++rotations; }
};
KH_REGISTER(TestRotate) {}

class ExtraBehaviours : public ::testing::Test {
protected:
    void SetUp() override {
        // The room must be loaded before the lookups below, because both components belong to its
        // objects.
        world.Room("Extra");
        slider = world.Get<TestExtraDrag>("/Level/Extra/Slider");
        dial = world.Get<TestRotate>("/Level/Extra/Dial");
    }
    // The world point `radius` from the dial's centre (0, 1) at `degrees`.
    static std::string At(float degrees, float radius = 1) {
        const float r = degrees * engine::DEG2RAD;
        return "(" + std::to_string(radius * std::cos(r)) + ", " +
               std::to_string(1 + radius * std::sin(r)) + ")";
    }
    // Presses at `from` degrees and moves the finger round to `to` in small steps.
    std::string Turn(float from, float to) {
        // The path is cut into steps of at most 5 degrees, one frame each: 0 to 30 gives 6 moves,
        // ending exactly on 30. This keeps every step far below the jumps the dial refuses. Equal
        // angles give no move at all, just a press and a release.
        std::string script = "press " + At(from) + "\n";
        const int steps = static_cast<int>(std::ceil(std::fabs(to - from) / 5));
        for (int i = 1; i <= steps; ++i)
            script += "move to " + At(from + (to - from) * static_cast<float>(i) / steps) +
                      " duration 1 frame\n";
        return world.Play(script + "release");
    }
    void SetRotation(float z) { dial->transform()->SetLocalEulerAngles({0, 0, z}); }
    float Rotation() { return dial->Rotation(); }

    kit::KitWorld world{"tests/game/Extra/rooms"};
    TestExtraDrag* slider = nullptr;
    TestRotate* dial = nullptr;
};

}  // namespace

TEST_F(ExtraBehaviours, ADragRunsItsHooksInOrderAndTellsWhichEndTheTargetReached) {
    EXPECT_EQ(slider->GetHorizontalPosition(), ExtraDragBehaviour::Position::Middle);
    ASSERT_EQ(world.Play("drag /Level/Extra/Slider to (2.0, 3.5) duration 0.3"), "");
    EXPECT_EQ(slider->hooks, "down late begin drag up");
    EXPECT_FLOAT_EQ(slider->transform()->localPosition().x, 1);
    EXPECT_FLOAT_EQ(slider->transform()->localPosition().y, 2.2f) << "a horizontal drag";
    EXPECT_EQ(slider->GetHorizontalPosition(), ExtraDragBehaviour::Position::Right);
    EXPECT_EQ(world.Played("DragTable"), 1);
}

TEST_F(ExtraBehaviours, EndOfRangeQueriesAllowTheTolerance) {
    using P = ExtraDragBehaviour::Position;
    // The values sit on both sides of the threshold: -0.95 already counts as an end while -0.85 is
    // still Middle. Positions beyond the range, such as 1.5, count as the end on their side.
    struct Case {
        float value;
        P horizontal, vertical;
    };
    const Case cases[] = {{-0.95f, P::Left, P::Bottom}, {0.92f, P::Right, P::Top},
                          {0, P::Middle, P::Middle},    {-0.85f, P::Middle, P::Middle},
                          {-1.5f, P::Left, P::Bottom},  {1.5f, P::Right, P::Top}};
    for (const Case& c : cases) {
        // The position is set directly, without a drag, so the queries must work from where the
        // slider is now and not from what the last gesture left behind.
        slider->transform()->SetLocalPosition({c.value, c.value, 0});
        EXPECT_EQ(slider->GetHorizontalPosition(), c.horizontal) << c.value;
        EXPECT_EQ(slider->GetVerticalPosition(), c.vertical) << c.value;
    }
}

TEST_F(ExtraBehaviours, ADialFollowsTheFingerInTheDirectionsItAllows) {
    using D = ExtraRotateBehaviour::Direction;
    struct Case {
        D direction;
        float to;        // the finger's angle around the centre, from 0
        float rotation;  // where the dial ends
    };
    // Positive angles run counterclockwise. The dial reads from 0 up to 360, so a turn by -30
    // shows as 330, and a direction that is not allowed leaves it at 0.
    const Case cases[] = {
        {D::Any, 30, 30},
        {D::Any, -30, 330},
        {D::Clockwise, 30, 0},
        {D::Clockwise, -30, 330},
        {D::Counterclockwise, 30, 30},
        {D::Counterclockwise, -30, 0},
    };
    for (const Case& c : cases) {
        // The dial goes back to 0 for each case. The finger also starts at 0, so the final
        // rotation can be compared directly with the angle the finger reached.
        SetRotation(0);
        dial->direction = c.direction;
        ASSERT_EQ(Turn(0, c.to), "");
        EXPECT_NEAR(Rotation(), c.rotation, 0.05f)
            << static_cast<int>(c.direction) << " to " << c.to;
        // A refused step still follows the finger.
        EXPECT_NEAR(dial->previousAngle(), ExtraRotateBehaviour::Normalize(c.to), 0.05f);
    }
    // Six cases, one press and one release each: the pointer hooks run for refused turns as well.
    EXPECT_EQ(dial->downs, 6);
    EXPECT_EQ(dial->ups, 6);
}

TEST_F(ExtraBehaviours, AWindowHoldsTheDialAtItsEdgeAndAJumpIsRefused) {
    // One finger held through the whole path, fed to the device frame by frame.
    engine::Input& input = world.scene.System<engine::Input>();
    auto screen = [&](float degrees) {
        const float r = degrees * engine::DEG2RAD;
        return world.ScreenOf({std::cos(r), 1 + std::sin(r), 0});
    };
    auto frame = [&] { world.scene.Tick(1.0f / 60.0f); };
    // The first point sent is one step past `from`, because the finger is expected to be there
    // already. Each call must therefore begin where the previous one ended. A tick follows every
    // move so that the dial handles it before the next one arrives.
    auto slide = [&](float from, float to) {
        const int steps = static_cast<int>(std::ceil(std::fabs(to - from) / 5));
        for (int i = 1; i <= steps; ++i) {
            input.TouchMoved(0, screen(from + (to - from) * static_cast<float>(i) / steps));
            frame();
        }
    };

    dial->limitRotation = true;
    dial->limitMin = -30;
    dial->limitMax = 30;
    SetRotation(0);
    input.SetTouchSupported(true);
    input.TouchBegan(0, screen(0));
    frame();
    slide(0, 60);
    EXPECT_NEAR(Rotation(), 30, 0.05f) << "resting at the window's edge";
    slide(60, 100);
    // The count is taken with the finger at 100, which is 70 past the edge at 30 and so already in
    // the refused range. From here on it must not change, whereas a clamped step nearer the edge
    // could still raise it.
    const int atEdge = dial->rotations;
    // 60 and more past the edge every step is refused, so the dial is not even told.
    slide(100, 130);
    EXPECT_EQ(dial->rotations, atEdge);
    EXPECT_NEAR(Rotation(), 30, 0.05f);
    // Back inside the window the dial follows the finger again.
    slide(130, 10);
    // The dial ends at the finger's own angle. Had it added up the steps back from the edge, the
    // 120 degrees from 130 to 10 would have carried it away from 30 to the other edge instead.
    EXPECT_NEAR(Rotation(), 10, 0.05f);
    input.TouchEnded(0, screen(10));
    frame();

    // Without the window: a finger that jumps across the centre in one step is refused.
    dial->limitRotation = false;
    SetRotation(0);
    // A single step makes the 170 degrees one movement. Turn would split the same path into 34
    // steps of 5 degrees, so it cannot be used to provoke the refusal.
    ASSERT_EQ(world.Play("press " + At(0) + "\nmove to " + At(170) +
                         " steps 1 duration 2 frames\n"
                         "release"),
              "");
    EXPECT_NEAR(Rotation(), 0, 0.05f);
}

TEST(ExtraAngles, NormalizeAndDeltaAngle) {
    struct N {
        float in, out;
    };
    for (const N& n : {N{0, 0}, N{360, 0}, N{-10, 350}, N{725, 5}, N{-725, 355}, N{359.5f, 359.5f},
                       N{-1e7f, ExtraRotateBehaviour::Normalize(-1e7f)}})
        EXPECT_NEAR(ExtraRotateBehaviour::Normalize(n.in), n.out, 1e-3) << n.in;
    // At this size neighbouring floats lie far more than 360 apart, so adding 360 changes nothing
    // and no exact remainder can be expected. The call just has to return, with a value in range.
    EXPECT_GE(ExtraRotateBehaviour::Normalize(-1e30f), 0) << "ends, and stays in range";
    EXPECT_LE(ExtraRotateBehaviour::Normalize(-1e30f), 360);

    // The delta is the shorter way round, with its sign: 350 to 10 is +20 and 0 to 181 is -179. An
    // exact half turn comes out as +180, as for 90 to 270.
    struct D {
        float from, to, delta;
    };
    for (const D& d : {D{0, 10, 10}, D{10, 0, -10}, D{350, 10, 20}, D{10, 350, -20}, D{0, 180, 180},
                       D{0, 181, -179}, D{90, 270, 180}, D{0, 0, 0}})
        EXPECT_NEAR(ExtraRotateBehaviour::DeltaAngle(d.from, d.to), d.delta, 1e-3)
            << d.from << " -> " << d.to;
}

TEST(ExtraAngles, ClampRotationKeepsTheAngleInsideTheWindowAroundItsZero) {
    // The limits are offsets from `zero`. For 120 with zero 90 the offset is 30, cut to 10, which
    // gives 100. For 300 with zero 0 the offset is -60, cut to -30, which comes back as 330.
    struct C {
        float angle, min, max, zero, out;
    };
    const C cases[] = {
        {350, -30, 30, 0, 350}, {300, -30, 30, 0, 330},  {40, -30, 30, 0, 30},
        {0, -30, 30, 0, 0},     {100, -10, 10, 90, 100}, {120, -10, 10, 90, 100},
        {50, -10, 10, 90, 80},  {200, 0, 45, 180, 200},  {170, 0, 45, 180, 180},
    };
    for (const C& c : cases)
        EXPECT_NEAR(ExtraRotateBehaviour::ClampRotation(c.angle, c.min, c.max, c.zero), c.out, 1e-3)
            << c.angle << " in " << c.zero << " [" << c.min << ", " << c.max << "]";
}

TEST(ExtraAngles, SwipeDirectionsAndVectorAngles) {
    using S = MathHelper::SwipeDirection;
    // The cases pin the borders: 45 and 135 both belong to DOWN, 225 to RIGHT, 315 to UP. The
    // angle is taken as given: -90 yields LEFT although 270, the same direction, yields UP.
    struct C {
        float angle;
        S dir;
    };
    for (const C& c : {C{45, S::DOWN}, C{44.9f, S::LEFT}, C{135, S::DOWN}, C{135.1f, S::RIGHT},
                       C{180, S::RIGHT}, C{225, S::RIGHT}, C{270, S::UP}, C{315, S::UP},
                       C{316, S::LEFT}, C{0, S::LEFT}, C{-90, S::LEFT}})
        EXPECT_EQ(MathHelper::AngleToDirection(c.angle), c.dir) << c.angle;

    const float pi = 3.14159265f;
    struct A {
        engine::Vec2 p;
        // Results run from 0 up to a full turn and are not negative below the x axis: (0, -1)
        // gives 3 * pi / 2 rather than -pi / 2.
        float radians;
    };
    for (const A& a : {A{{1, 0}, 0}, A{{0, 1}, pi / 2}, A{{-1, 0}, pi}, A{{0, -1}, 3 * pi / 2},
                       A{{1, -1}, 7 * pi / 4}})
        EXPECT_NEAR(MathHelper::Angle(a.p), a.radians, 1e-5) << a.p.x << ", " << a.p.y;
}

// The kit's own creation and start steps (the cache, the camera) are done when a room's hooks
// run, and the room's frame hook runs every frame.
TEST_F(ExtraBehaviours, RoomHooksRunAfterTheKitsOwnSteps) {
    ASSERT_EQ(world.Play("wait 10 frames"), "");
    EXPECT_TRUE(slider->cacheAtAwake);
    EXPECT_TRUE(slider->cameraAtStart);
    EXPECT_TRUE(dial->cameraAtStart);
    // A lower bound, because frames that ran before the script's ten may have been counted too.
    EXPECT_GE(dial->frames, 10);
}
