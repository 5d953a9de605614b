// Transform tweens: moves in world and local space, per-axis tweens, scales, the rotation
// modes, punches and shakes, and fades of coloured components.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

class TransformTweens : public TweenFixture {};

TEST_F(TransformTweens, MoveWorldAndLocalAndSingleAxes) {
    GameObject* parent = scene.CreateObject("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    box->SetParent(parent->transform(), false);
    tween::Move(box, {12, 3, 0}, 0.5f);
    Frames(30);
    EXPECT_EQ(box->position(), (Vec3{12, 3, 0}));
    EXPECT_EQ(box->localPosition(), (Vec3{2, 3, 0}));

    // Two single-axis tweens side by side, each leaving the other axis alone.
    tween::LocalMoveX(box, 0, 0.5f);
    tween::LocalMoveY(box, -1, 0.25f);
    tween::LocalMoveZ(box, -16, 0.5f);
    Frames(30);
    EXPECT_EQ(box->localPosition(), (Vec3{0, -1, -16}));
    tween::MoveY(box, 5, 0.5f);
    tween::MoveX(box, 11, 0.5f);
    Frames(30);
    EXPECT_EQ(box->position(), (Vec3{11, 5, -16}));
}

TEST_F(TransformTweens, Scales) {
    tween::Scale(box, 2, 1.0f).SetEase(Ease::OutBack);
    Frames(45);
    EXPECT_GT(box->localScale().x, 2.0f);  // overshoots on the way
    Frames(15);
    EXPECT_EQ(box->localScale(), (Vec3{2, 2, 2}));
    tween::ScaleX(box, 0.5f, 0.5f);
    tween::ScaleY(box, 3, 0.5f);
    Frames(30);
    EXPECT_EQ(box->localScale(), (Vec3{0.5f, 3, 2}));
    tween::Scale(box, Vec3{1, 1, 1}, 0.5f);
    Frames(30);
    EXPECT_EQ(box->localScale(), Vec3::One());
}

TEST_F(TransformTweens, RotationModes) {
    struct Case {
        float from;
        Vec3 to;
        tween::RotateMode mode;
        float atQuarter;  // z a quarter of the way, read back in 0..360
        float atEnd;
    };
    using M = tween::RotateMode;
    const Case cases[] = {
        {350, {0, 0, 10}, M::Fast, 355, 10},             // through 0, not back round
        {0, {0, 0, 270}, M::Fast, 337.5f, 270},          // -90 is shorter than +270
        {0, {0, 0, 270}, M::FastBeyond360, 67.5f, 270},  // the long way, as asked
        {0, {0, 0, 720}, M::FastBeyond360, 180, 0},      // two whole turns
        {90, {0, 0, 720}, M::LocalAxisAdd, 270, 90},     // turns by 720 from 90
        {90, {0, 0, -90}, M::WorldAxisAdd, 67.5f, 0},
    };
    for (const Case& c : cases) {
        box->SetLocalEulerAngles({0, 0, c.from});
        tween::LocalRotate(box, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
        Frames(15);
        EXPECT_NEAR(box->localEulerAngles().z, c.atQuarter, 1e-3f) << c.from << " " << c.to.z;
        Frames(45);
        EXPECT_NEAR(Mathf::DeltaAngle(box->localEulerAngles().z, c.atEnd), 0, 1e-3f)
            << c.from << " " << c.to.z;
    }
}

TEST_F(TransformTweens, AdditiveRotationsCompose) {
    box->SetLocalEulerAngles({0, 0, 0});
    tween::LocalRotate(box, {0, 0, 90}, 0.5f, tween::RotateMode::LocalAxisAdd);
    tween::LocalRotate(box, {0, 0, 45}, 0.25f, tween::RotateMode::LocalAxisAdd);
    Frames(30);
    EXPECT_NEAR(box->localEulerAngles().z, 135, 1e-3f);

    // World rotation under a turned parent: the world angle is what is tweened.
    GameObject* parent = scene.CreateObject("Parent");
    parent->transform()->SetLocalEulerAngles({0, 0, 30});
    box->SetParent(parent->transform(), false);
    box->SetLocalEulerAngles({0, 0, 0});
    tween::Rotate(box, {0, 0, 90}, 0.5f);
    Frames(30);
    EXPECT_NEAR(box->eulerAngles().z, 90, 1e-3f);
    EXPECT_NEAR(box->localEulerAngles().z, 60, 1e-3f);
}

TEST_F(TransformTweens, PunchReachesThePunchAndReturnsExactly) {
    const Vec3 start{0.3f, -0.7f, 2};
    box->SetLocalPosition(start);
    // 0.4 s at 10 swings per second: 4 swings, the first crest at 0.05 s (frame 3).
    tween::PunchPosition(box, {0, -0.1f, 0}, 0.4f, 10, 1);
    Frames(3);
    EXPECT_NEAR(box->localPosition().y, start.y - 0.1f, 1e-4f);
    float highest = -10;
    for (int i = 0; i < 21; ++i) {
        Frames(1);
        highest = std::fmax(highest, box->localPosition().y);
        EXPECT_EQ(box->localPosition().x, start.x);
    }
    EXPECT_GT(highest, start.y + 0.05f);  // springs back past the start
    EXPECT_LT(highest, start.y + 0.1f);   // but less far
    EXPECT_EQ(box->localPosition(), start);

    // Scale and rotation punches end where they began too, also in endless loops.
    box->SetLocalScale({1, 1, 1});
    Tween pulse = tween::PunchScale(box, {0.1f, 0.1f, 0}, 1.0f, 1, 1).SetLoops(-1);
    tween::PunchRotation(box, {0, 0, 15}, 1.0f, 3, 1);
    Frames(10);
    EXPECT_GT(box->localScale().x, 1.0f);
    EXPECT_GT(box->localEulerAngles().z, 0.0f);
    Frames(50);
    EXPECT_NEAR(box->localEulerAngles().z, 0, 1e-4f);
    EXPECT_TRUE(pulse.IsActive());
    Frames(17);
    pulse.Complete();  // stopping the pulse completes it: back to rest
    EXPECT_EQ(box->localScale(), Vec3::One());
}

TEST_F(TransformTweens, ShakeStaysWithinStrengthAndReturnsExactly) {
    const Vec3 start{0, 1, 0.5f};
    box->SetLocalPosition(start);
    tween::ShakePosition(box, 1.0f, 0.2f, 10, 90);
    float furthest = 0;
    bool moved = false;
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        const Vec3 off = box->localPosition() - start;
        EXPECT_LE(std::fabs(off.x), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(off.y), 0.2f + 1e-5f);
        EXPECT_EQ(off.z, 0.0f);  // a float strength shakes in the plane only
        furthest = std::fmax(furthest, off.Length());
        moved = moved || off.Length() > 0.01f;
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(furthest, 0.1f);
    Frames(1);
    EXPECT_EQ(box->localPosition(), start);

    // Rotation: about the view axis only. Snapped position shakes land on whole units.
    box->SetLocalEulerAngles({0, 0, 0});
    tween::ShakeRotation(box, 0.4f, 15);
    box->SetLocalPosition({0, 0, 0.5f});
    tween::ShakePosition(box, 0.5f, Vec3{3, 3, 0}, 10, 90, true);
    bool turned = false;
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        const Vec3 e = box->localEulerAngles();
        EXPECT_EQ(e.x, 0.0f);
        EXPECT_EQ(e.y, 0.0f);
        turned = turned || std::fabs(Mathf::DeltaAngle(0, e.z)) > 1;
        const Vec3 p = box->localPosition();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        EXPECT_EQ(p.z, 0.5f);
    }
    EXPECT_TRUE(turned);
    Frames(1);
    EXPECT_EQ(box->localEulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_EQ(box->localPosition(), (Vec3{0, 0, 0.5f}));
}

TEST_F(TransformTweens, ShakeFollowsTheSceneSeed) {
    auto run = [](std::uint64_t seed) {
        Scene s;
        s.time().SetFixedStep(tweentest::STEP);
        s.random().Seed(seed);
        Transform* t = s.CreateObject("Shaken")->transform();
        tween::ShakePosition(t, 0.5f, 1.0f);
        std::vector<float> xs;
        for (int i = 0; i < 30; ++i) {
            s.Tick(tweentest::STEP);
            xs.push_back(t->localPosition().x);
        }
        return xs;
    };
    EXPECT_EQ(run(1), run(1));
    EXPECT_NE(run(1), run(2));
}

// Stand-ins with the accessors the fades look for.
class Tinted : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }

private:
    Color _color{1, 1, 1, 1};
};

class Group : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

private:
    float _alpha = 0;
};

TEST_F(TransformTweens, FadeAndColour) {
    auto* sprite = object->AddComponent<Tinted>();
    auto* group = object->AddComponent<Group>();
    tween::ColorTo(sprite, Color{1, 0, 0, 0.5f}, 0.5f).SetEase(Ease::Linear);
    tween::Fade(group, 0.7f, 0.5f);
    Frames(15);
    EXPECT_NEAR(sprite->color().g, 0.5f, 1e-4f);
    EXPECT_NEAR(sprite->color().a, 0.75f, 1e-4f);
    Frames(15);
    EXPECT_EQ(sprite->color(), (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(group->alpha(), 0.7f);
    // A fade moves the alpha only.
    tween::Fade(sprite, 0, 0.5f);
    Frames(30);
    EXPECT_EQ(sprite->color(), (Color{1, 0, 0, 0}));
}

}  // namespace
