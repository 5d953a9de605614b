// The touch input module: the help filter (a press only near the current frame's touch points or
// the pause button, nothing at all while a frame switches, and no later finger of a frame once
// one is refused), the mouse standing in for a finger, and the tap count of quick presses.
#include <gtest/gtest.h>

#include "../Interaction/KitWorld.h"
#include "engine/input/EventInterfaces.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "game/Input/ExtendedInputModuleV2.h"

namespace {

// Writes its presses and taps to the store; with a delay set, a tap switches the walkthrough.
class TestTapTarget : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
    KH_COMPONENT(TestTapTarget, engine::Behaviour)
public:
    float switchDelay = -1;
    void OnPointerDown(engine::PointerEventData&) override { Count("DOWN_"); }
    void OnPointerEnter(engine::PointerEventData&) override { Count("ENTER_"); }
    void OnPointerExit(engine::PointerEventData&) override { Count("EXIT_"); }
    void OnPointerClick(engine::PointerEventData& data) override {
        Count("TAP_");
        Prefs().SetInt("TAPCOUNT_" + gameObject()->name, data.clickCount);
        if (switchDelay >= 0)
            if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(switchDelay);
    }

private:
    engine::PrefsStore& Prefs() { return scene().System<engine::Platform>().prefs(); }
    void Count(const std::string& what) {
        const std::string key = what + gameObject()->name;
        Prefs().SetInt(key, Prefs().GetInt(key) + 1);
    }
};
KH_REGISTER(TestTapTarget) {
    type.Field("switchDelay", &TestTapTarget::switchDelay);
}

// Counts the key navigation moves it gets while selected.
class TestMoveTarget : public engine::Behaviour, public engine::IMoveHandler {
    KH_COMPONENT(TestMoveTarget, engine::Behaviour)
public:
    int moves = 0;
    engine::MoveDirection last = engine::MoveDirection::None;
    void OnMove(engine::AxisEventData& data) override {
        ++moves;
        last = data.moveDir;
    }
};
KH_REGISTER(TestMoveTarget) {}

class TouchInput : public ::testing::Test {
protected:
    void SetUp() override { world.Room("Targets"); }
    bool Passes(engine::Vec2 worldPoint, bool pressed) {
        return world.module->CanProcessEvent(world.ScreenOf(worldPoint), pressed);
    }
    engine::Vec2 Screen(const std::string& target) {
        return world.ScreenOf(world.Find("/Level/Targets/" + target)->transform()->position());
    }
    void Frame() { world.scene.Tick(1.0f / 60.0f); }
    int Key(const std::string& key) { return world.prefs().GetInt(key, 0); }

    kit::KitWorld world{"tests/game/Input/rooms"};
};

}  // namespace

TEST_F(TouchInput, HelpLetsAPressThroughOnlyNearATouchPointOrThePauseButton) {
    EXPECT_TRUE(Passes({1.5f, 1}, true)) << "outside help everything passes";
    EXPECT_TRUE(Passes({-3, 3}, true));

    world.StartHelp("Filter");
    ASSERT_EQ(world.module->inputFilterMode, ExtendedInputModule::Mode::Help);
    struct Case {
        engine::Vec2 at;
        bool pressed, passes;
    };
    const Case cases[] = {
        {{1.3f, 1.2f}, true, true},      // 0.36 from the point
        {{1.0f, 1.39f}, true, true},     // 0.39
        {{1.5f, 1.0f}, true, false},     // 0.5
        {{1.0f, 1.41f}, true, false},    // 0.41
        {{-1.0f, 2.0f}, true, true},     // the frame's second point
        {{-2.0f, -2.5f}, true, true},    // the pause button, 0.2 away
        {{-2.08f, -3.1f}, true, false},  // 0.42 below it
        {{0, -1}, true, false},          // the next frame's point
        {{1.5f, 1.0f}, false, true},     // not a press: a held or moving finger passes anywhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(Passes(c.at, c.pressed), c.passes) << c.at.x << ", " << c.at.y;

    ASSERT_EQ(world.Play("tap /Level/Targets/A\ntap /Level/Targets/B\ntap /Level/Targets/P"), "");
    EXPECT_EQ(Key("TAP_A"), 1);
    EXPECT_EQ(Key("DOWN_B"), 0) << "a refused press reaches nothing";
    EXPECT_EQ(Key("TAP_B"), 0);
    EXPECT_EQ(Key("TAP_P"), 1);
}

TEST_F(TouchInput, WhileAFrameSwitchesNothingGetsThroughNotEvenTheReleaseOfAPressThatDid) {
    world.StartHelp("Filter");
    ASSERT_EQ(world.Play("press /Level/Targets/A\n"
                         "tap /Level/Targets/Switcher\n"  // a second finger: the frame switches
                         "release finger 0\n"
                         "tap /Level/Targets/Far\n"),
              "");
    EXPECT_EQ(Key("DOWN_A"), 1);
    EXPECT_EQ(Key("TAP_A"), 0) << "its release came while the frame was switching";
    EXPECT_EQ(Key("ENTER_A"), 1);
    EXPECT_EQ(Key("EXIT_A"), 1) << "the refused release still leaves what the finger hovered";
    EXPECT_EQ(Key("TAP_Switcher"), 1);
    EXPECT_EQ(Key("DOWN_Far"), 0) << "the next frame's point, but the switch is not over";
    EXPECT_TRUE(world.help->Blocked());
    EXPECT_FALSE(Passes({0, -1}, false)) << "moves and holds are refused too";

    ASSERT_EQ(world.Play("wait 0.5\ntap /Level/Targets/Far\ntap /Level/Targets/A"), "");
    EXPECT_EQ(world.HelpFrameIndex(), 1);
    EXPECT_EQ(Key("TAP_Far"), 1) << "after the switch the new frame's point passes";
    EXPECT_EQ(Key("DOWN_A"), 1) << "and the old one no longer does";
}

TEST_F(TouchInput, OnceAFingerIsRefusedTheLaterFingersOfThatFrameAreNotProcessed) {
    world.StartHelp("Filter");
    engine::Input& input = world.scene.System<engine::Input>();
    input.SetTouchSupported(true);
    // Finger 0 off the touch points, finger 1 on one, in the same frame: neither is processed.
    input.TouchBegan(0, Screen("B"));
    input.TouchBegan(1, Screen("A"));
    Frame();
    EXPECT_EQ(Key("DOWN_B"), 0);
    EXPECT_EQ(Key("DOWN_A"), 0) << "on a touch point, but after a refused finger";
    input.TouchEnded(0, Screen("B"));
    input.TouchEnded(1, Screen("A"));
    Frame();
    EXPECT_EQ(Key("TAP_B"), 0) << "a refused press never taps";
    const int downs = Key("DOWN_A");
    const int taps = Key("TAP_A");

    // The other way round the first finger is processed and the second refused.
    input.TouchBegan(0, Screen("A"));
    input.TouchBegan(1, Screen("B"));
    Frame();
    EXPECT_EQ(Key("DOWN_A"), downs + 1);
    EXPECT_EQ(Key("DOWN_B"), 0);
    input.TouchEnded(0, Screen("A"));
    input.TouchEnded(1, Screen("B"));
    Frame();
    EXPECT_EQ(Key("TAP_A"), taps + 1);
    EXPECT_EQ(Key("TAP_B"), 0);
}

TEST_F(TouchInput, TwoPressesAQuarterSecondApartMakeADoubleTap) {
    // A tap is a press and a release in the next frame; 13 frames more put the presses 15
    // frames (0.25 s) apart, 19 more 0.35 s apart.
    ASSERT_EQ(world.Play("tap /Level/Targets/Far\nwait 13 frames\ntap /Level/Targets/Far\n"
                         "expect tapcount 2\n"
                         "wait 1\n"
                         "tap /Level/Targets/Far\nwait 19 frames\ntap /Level/Targets/Far\n"
                         "expect tapcount 1"),
              "");
    EXPECT_EQ(Key("TAP_Far"), 4);
    EXPECT_EQ(Key("TAPCOUNT_Far"), 1);
}

TEST_F(TouchInput, WithoutTouchTheLeftMouseButtonStandsInForAFinger) {
    engine::Input& input = world.scene.System<engine::Input>();
    input.SetTouchSupported(false);
    EXPECT_FALSE(world.module->IsModuleSupported()) << "a desktop needs the module forced on";
    world.module->SetForceModuleActive(true);
    EXPECT_TRUE(world.module->IsModuleSupported());
    EXPECT_TRUE(world.module->ShouldActivateModule());

    input.MouseMove(Screen("A"));
    Frame();
    input.MouseButton(0, true);
    Frame();
    input.MouseButton(0, false);
    Frame();
    EXPECT_EQ(Key("TAP_A"), 1);
    EXPECT_EQ(world.module->ToString().rfind("Input: Faked", 0), 0u);

    // In help mode the same filter applies to the mouse.
    world.StartHelp("Filter");
    input.MouseMove(Screen("B"));
    Frame();
    input.MouseButton(0, true);
    Frame();
    input.MouseButton(0, false);
    Frame();
    EXPECT_EQ(Key("DOWN_B"), 0);

    // A press that passed and a release refused while the frame switches: the release sends no
    // tap, but what the pointer hovered is left.
    const int exits = Key("EXIT_A");
    input.MouseMove(Screen("A"));
    Frame();
    input.MouseButton(0, true);
    Frame();
    ASSERT_EQ(Key("DOWN_A"), 2);
    world.help->SwitchToNextFrame(0.5f);
    input.MouseButton(0, false);
    Frame();
    EXPECT_EQ(Key("TAP_A"), 1);
    EXPECT_EQ(Key("EXIT_A"), exits + 1);
}

TEST_F(TouchInput, TheDesktopModuleClicksWithTheMouseAndRepeatsAHeldArrowKey) {
    engine::Input& input = world.scene.System<engine::Input>();
    input.SetTouchSupported(false);
    world.module->SetEnabled(false);
    auto* desktop = world.scene.CreateObject("Desktop")->AddComponent<ExtendedInputModuleV2>();
    EXPECT_TRUE(desktop->IsModuleSupported()) << "a mouse is present";
    EXPECT_EQ(desktop->inputMode(), ExtendedInputModuleV2::InputMode::Mouse);

    input.MouseMove(Screen("A"));
    Frame();
    input.MouseButton(0, true);
    Frame();
    input.MouseButton(0, false);
    Frame();
    EXPECT_EQ(Key("TAP_A"), 1);

    auto* target = world.scene.CreateObject("Menu")->AddComponent<TestMoveTarget>();
    world.scene.System<engine::EventSystem>().SetSelectedGameObject(target->gameObject());
    input.Key(engine::KeyCode::RightArrow, true);
    world.scene.Advance(0.4f);
    EXPECT_EQ(target->moves, 1) << "the press moves at once, then the repeat waits 0.5 s";
    EXPECT_EQ(target->last, engine::MoveDirection::Right);
    world.scene.Advance(0.2f);
    EXPECT_EQ(target->moves, 2);
    world.scene.Advance(0.5f);
    EXPECT_GE(target->moves, 6) << "then ten a second";
    EXPECT_LE(target->moves, 7);
    input.Key(engine::KeyCode::RightArrow, false);
    world.scene.Advance(0.5f);
    const int held = target->moves;
    world.scene.Advance(0.5f);
    EXPECT_EQ(target->moves, held);
}
