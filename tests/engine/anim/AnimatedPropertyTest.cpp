// What tracks can drive: transform values, number and colour fields through reflection, and
// properties a module registers for its own components.
#include <gtest/gtest.h>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Stands for a sprite renderer (a colour) and a canvas group (an opacity).
class Tint : public Behaviour {
    KH_COMPONENT(Tint, Behaviour)
public:
    // The channels differ so that a mix-up shows: reading g gives 0.5, while r or b would give 1
    // or 0.25.
    Color color{1, 0.5f, 0.25f, 1};
    float alpha = 1;
    // Registered as a field like the others but holding text, so binding a track to it has to fail
    // even though the field is found by reflection.
    std::string label = "x";
    float glow() const { return _glow; }
    void SetGlow(float g) {
        _glow = g;
        // Counted here so the test can tell a write made through the setter from one that reaches
        // the value another way.
        ++glowWrites;
    }
    int glowWrites = 0;

private:
    float _glow = 0;
};
// The glow is left out on purpose of this list: reflection does not know it, so a track reaches it
// only through the registration of its own below.
KH_REGISTER(Tint) {
    type.Field("color", &Tint::color);
    type.Field("alpha", &Tint::alpha);
    type.Field("label", &Tint::label);
}
class Sticker : public Behaviour {
    KH_COMPONENT(Sticker, Behaviour)
public:
    // Starts with g at 0 where Tint has 0.5, so the value read back tells which of the two
    // components was bound.
    Color color{0, 0, 0, 1};
};
KH_REGISTER(Sticker) {
    type.Field("color", &Sticker::color);
}

// Runs while the program's static objects are set up, before the tests start. The casts do not
// check the type, so both functions rely on being handed a Tint.
[[maybe_unused]] const bool kh_glow = AnimatableProperties::Register(
    "Tint", "glow", [](Component& c) { return static_cast<Tint&>(c).glow(); },
    [](Component& c, float v) { static_cast<Tint&>(c).SetGlow(v); });
}  // namespace

TEST(AnimatedProperty, BindsTransformReflectedAndRegisteredProperties) {
    Scene scene;
    GameObject* o = scene.CreateObject("Star");
    // Added before Tint: the case with an empty component name and "color.g" expects this one, so
    // swapping the two lines would break it.
    auto* sticker = o->AddComponent<Sticker>();
    auto* tint = o->AddComponent<Tint>();
    std::string why;

    struct Case {
        const char* component;
        const char* property;
        float before;
        // Reads the object directly, past the accessor, so a set and a get that agree with each
        // other but touch the wrong value are still caught.
        std::function<float()> read;
    } cases[] = {
        {"", "localPosition.y", 0, [&] { return o->transform()->localPosition().y; }},
        {"Transform", "scale.x", 1, [&] { return o->transform()->localScale().x; }},
        {"", "rotation.z", 0, [&] { return o->transform()->localEulerAngles().z; }},
        {"", "color.g", 0, [&] { return sticker->color.g; }},  // the first component that has it
        {"Tint", "color.g", 0.5f, [&] { return tint->color.g; }},
        {"Tint", "alpha", 1, [&] { return tint->alpha; }},
        {"Sticker", "alpha", 1, [&] { return sticker->color.a; }},  // a colour's alpha
        {"", "glow", 0, [&] { return tint->glow(); }},
    };
    // The cases share one object and each leaves 0.75 behind, so no two may drive the same value,
    // or the later one would find the wrong starting value.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.property);
        PropertyAccessor a = AnimatableProperties::Bind(*o, c.component, c.property, why);
        ASSERT_TRUE(a) << why;
        EXPECT_FLOAT_EQ(a.get(), c.before);
        a.set(0.75f);
        EXPECT_FLOAT_EQ(c.read(), 0.75f);
        EXPECT_FLOAT_EQ(a.get(), 0.75f);
    }
    // One case binds the glow and sets it once; reading it back must not add a write.
    EXPECT_EQ(tint->glowWrites, 1) << "registered properties go through their setter";

    struct Missing {
        const char* component;
        const char* property;
        const char* why;
    } missing[] = {
        {"", "label", "no component of \"/Star\" has an animatable property \"label\""},
        {"", "color.q", "animatable property \"color.q\""},
        {"Lamp", "alpha", "no component type \"Lamp\""},
        {"Animator", "speed", "\"/Star\" has no Animator"},
    };
    for (const Missing& m : missing) {
        EXPECT_FALSE(AnimatableProperties::Bind(*o, m.component, m.property, why)) << m.property;
        EXPECT_NE(why.find(m.why), std::string::npos) << why;
    }

    // An accessor outliving its component does nothing.
    PropertyAccessor a = AnimatableProperties::Bind(*o, "Tint", "alpha", why);
    // The flush carries the destruction out before the accessor is used again.
    scene.Destroy(tint);
    scene.FlushDestroys();
    // The loop above left alpha at 0.75, so the 0 read next is the answer for a lost target and
    // not an old value.
    a.set(0.1f);
    EXPECT_FLOAT_EQ(a.get(), 0);
}

TEST(AnimatedProperty, AnimatorFadesAColourAndAnOpacity) {
    Scene scene;
    GameObject* o = scene.CreateObject("Door");
    o->SetActive(false);
    auto* tint = o->AddComponent<Tint>();
    auto* animator = o->AddComponent<Animator>();
    std::vector<std::string> errors;
    // Keys without an easing run in a straight line. At 0.25 s the colour's a is 1 - 0.25 = 0.75
    // and the opacity, going the other way, is 0.25.
    animator->controller = AnimatorController::Parse(nlohmann::json::parse(R"({"states": [
      {"name": "Fade", "tracks": [
        {"component": "Tint", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"component": "Tint", "property": "alpha", "keys": [[0, 0], [1, 1]]}]}]})"),
                                                     "anim/Fade.json", "anim/Fade.json", errors);
    ASSERT_TRUE(animator->controller);
    o->SetActive(true);
    scene.Tick(0.25f);
    EXPECT_FLOAT_EQ(tint->color.a, 0.75f);
    EXPECT_FLOAT_EQ(tint->color.r, 1) << "the other channels stay";
    EXPECT_FLOAT_EQ(tint->alpha, 0.25f);
}
