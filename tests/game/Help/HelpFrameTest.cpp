// Gesture hints of help frames: where the hand sits, the drag cycle through the touch points,
// the two-finger tap, taps on the points one after the other, and a frame shown again starting
// its hint from the beginning.
#include <gtest/gtest.h>

#include <cstddef>

#include "HelpWorld.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using helptest::HelpWorld;

namespace {
// Tweens start one frame after they are made, so a position is checked within a frame's travel.
constexpr float NEAR_UNITS = 2.5f;

void ExpectAt(const RectTransform* hand, Vec2 at, const char* when) {
    EXPECT_NEAR(hand->anchoredPosition().x, at.x, NEAR_UNITS) << when;
    EXPECT_NEAR(hand->anchoredPosition().y, at.y, NEAR_UNITS) << when;
}

class HelpFrames : public ::testing::Test {
protected:
    void SetUp() override {
        world.StartHelp("Gestures");
        world.scene.Tick(1.0f / 60.0f);
    }
    HelpFrame* Frame(int i) const { return world.help->controller()->frames[i].get(); }
    // The frame's touch point `i` plus the hand's offset, in the frame's units.
    Vec2 HandAt(int frame, int point) const {
        return Frame(frame)->touchPoints[point]->anchoredPosition() + Vec2{20, -20};
    }
    static float Tilt(const RectTransform* hand) {
        const float z = hand->transform()->eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    void Next() {
        world.help->SwitchToNextFrame(0);
        world.scene.Tick(1.0f / 60.0f);
    }
    // Where the hand is and how it leans at each moment of a hint, the frame shown one tick ago.
    struct Step {
        float at;  // seconds since the frame was shown
        Vec2 position;
        float tilt;
        const char* what;
    };
    template <std::size_t N>
    void FollowHand(const RectTransform* hand, const Step (&steps)[N]) {
        float elapsed = 1.0f / 60.0f;
        for (const Step& s : steps) {
            world.scene.Advance(s.at - elapsed);
            elapsed = s.at;
            ExpectAt(hand, s.position, s.what);
            EXPECT_NEAR(Tilt(hand), s.tilt, 0.5f) << s.what;
        }
    }

    HelpWorld world;
};

}  // namespace

TEST_F(HelpFrames, TheHandSitsRightOfAndBelowItsTouchPointInWorldUnitsToo) {
    const RectTransform* hand = Frame(0)->view.get();
    const RectTransform* a = Frame(0)->touchPoints[0].get();
    EXPECT_NEAR(a->transform()->position().x, 0, 1e-4f);
    EXPECT_NEAR(a->transform()->position().y, 0, 1e-4f);
    const Vec3 delta = hand->transform()->position() - a->transform()->position();
    EXPECT_NEAR(delta.x, 0.2f, 1e-4f);
    EXPECT_NEAR(delta.y, -0.2f, 1e-4f);
    EXPECT_NEAR(Frame(0)->touchPoints[2]->transform()->position().x, 1, 1e-4f)
        << "C marks the room's point (1, 1)";
    EXPECT_NEAR(Frame(0)->touchPoints[2]->transform()->position().y, 1, 1e-4f);
}

TEST_F(HelpFrames, TheDragHintPressesAtTheFirstPointSlidesThroughTheOthersAndLiftsEvery2_8s) {
    const RectTransform* hand = Frame(0)->view.get();
    const Vec2 a = HandAt(0, 0), b = HandAt(0, 1), c = HandAt(0, 2);
    const Step steps[] = {
        {0.3f, a, 15, "pressed at A"}, {0.9f, (a + b) * 0.5f, 15, "half way to B"},
        {1.4f, b, 15, "at B"},         {1.9f, (b + c) * 0.5f, 15, "half way to C"},
        {2.7f, c, 0, "lifted at C"},   {3.1f, a, 15, "pressed at A again"},
        {4.2f, b, 15, "at B again"},
    };
    FollowHand(hand, steps);
    EXPECT_NEAR(Frame(0)->dragSequence().Duration(false), 2.8f, 1e-4f);
}

TEST_F(HelpFrames, AFrameShownAgainStartsItsHintFromTheFirstPoint) {
    const RectTransform* hand = Frame(0)->view.get();
    world.scene.Advance(1.9f);
    world.help->Block();
    EXPECT_FALSE(Frame(0)->dragSequence().IsActive());
    EXPECT_FALSE(world.scene.System<Tweens>().IsTweening(hand->gameObject()));
    world.scene.Advance(0.5f);
    world.help->Unblock();
    ExpectAt(hand, HandAt(0, 0), "placed at A at once");
    world.scene.Advance(0.3f);
    ExpectAt(hand, HandAt(0, 0), "pressing at A");
    EXPECT_NEAR(Tilt(hand), 15, 0.5f);
}

TEST_F(HelpFrames, TheTwoFingerHintPressesBothHandsTogether) {
    Next();
    const RectTransform* first = Frame(1)->view.get();
    const RectTransform* second = Frame(1)->secondView.get();
    EXPECT_FALSE(Frame(0)->dragSequence().IsActive()) << "the drag frame's hint stopped";
    ExpectAt(first, HandAt(1, 0), "first hand");
    ExpectAt(second, HandAt(1, 1), "second hand");
    world.scene.Advance(0.3f);
    EXPECT_NEAR(Tilt(first), 15, 0.5f);
    EXPECT_NEAR(Tilt(second), 15, 0.5f);
    world.scene.Advance(0.4f);
    EXPECT_NEAR(Tilt(first), 0, 0.5f);
    EXPECT_NEAR(Tilt(second), 0, 0.5f);
    world.scene.Advance(0.4f);  // 1.1 s: the second cycle presses again
    EXPECT_NEAR(Tilt(first), 15, 0.5f);
    EXPECT_NEAR(Tilt(second), 15, 0.5f);

    // Without its second hand the frame plays no two-finger hint.
    Next();
    world.scene.Advance(0.3f);
    EXPECT_FALSE(Frame(2)->tapSequence().IsActive());
    EXPECT_NEAR(Tilt(Frame(2)->view.get()), 0, 1e-3f);
}

TEST_F(HelpFrames, TheTapSequencePressesAtEachPointInTurnLiftingInBetween) {
    Next();
    Next();
    Next();
    const RectTransform* hand = Frame(3)->view.get();
    const Vec2 a = HandAt(3, 0), b = HandAt(3, 1), c = HandAt(3, 2);
    // Per point: 0.3 s to get there (none for the first), 0.2 s down, 0.2 s held, 0.2 s up;
    // 0.4 s of rest after the last.
    const Step steps[] = {
        {0.3f, a, 15, "pressing A"},       {0.6f, a, 0, "lifted at A"},
        {1.2f, b, 15, "pressing B"},       {1.5f, b, 0, "lifted at B"},
        {2.1f, c, 15, "pressing C"},       {2.6f, c, 0, "resting at C"},
        {3.1f, a, 15, "pressing A again"},
    };
    FollowHand(hand, steps);
    EXPECT_NEAR(Frame(3)->tapSequence().Duration(false), 2.8f, 1e-4f);
    EXPECT_FALSE(Frame(3)->dragSequence().IsActive());
}
