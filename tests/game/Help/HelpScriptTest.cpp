// Help mode and the tutorial played as a player would, through the touch module and the real
// pointer path: only the current frame's touch points take a press, nothing gets through while
// a frame switches, a touch point that advances by itself, free play after the last frame; and
// two tutorial messages chained by their continue button.
#include <gtest/gtest.h>

#include <string>

#include "HelpWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventInterfaces.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Platform.h"

using namespace engine;
using helptest::HelpWorld;

namespace {
// A room object that counts its taps in the store and, like a level script, tells help mode
// that the player did the step.
class HelpTestStep : public Behaviour, public IPointerClickHandler {
    KH_COMPONENT(HelpTestStep, Behaviour)
public:
    std::string key;
    float delay = 0;
    bool reports = true;  // tells help mode itself (a room with no help switch of its own: false)
    void OnPointerClick(PointerEventData&) override {
        PrefsStore& prefs = scene().System<Platform>().prefs();
        prefs.SetInt(key, prefs.GetInt(key) + 1);
        if (HelpManager* help = HelpManager::Instance(); help && reports)
            help->SwitchToNextFrame(delay);
    }
};

void AddStep(HelpWorld& world, const char* name, Vec2 at, float delay, bool reports = true) {
    GameObject* room = world.scene.Find("Room");
    if (!room) room = world.scene.CreateObject("Room");
    GameObject* o = world.scene.CreateObject(name, room->transform());
    o->transform()->SetPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
    auto* step = o->AddComponent<HelpTestStep>();
    step->key = std::string(name) + "_TAPS";
    step->delay = delay;
    step->reports = reports;
}
}  // namespace

KH_REGISTER(HelpTestStep) {
    type.Field("key", &HelpTestStep::key);
    type.Field("delay", &HelpTestStep::delay);
    type.Field("reports", &HelpTestStep::reports);
}

TEST(HelpScript, TheWalkthroughLetsPressesThroughOnlyAtItsTouchPointsUntilItIsDone) {
    HelpWorld world;
    AddStep(world, "LAMP", {1, 1}, 0.6f);       // frame 0's touch point
    AddStep(world, "BOX", {-1, 0.5f}, 0);       // frame 1's
    AddStep(world, "OTHER", {1.5f, -1.5f}, 0);  // no frame's
    world.StartHelp("Walkthrough");
    const std::string failure = world.Play(R"(
tap /Room/OTHER
expect key OTHER_TAPS missing
tap /Room/BOX
expect key BOX_TAPS missing                 # the box is not this frame's step
tap /Room/LAMP
expect key LAMP_TAPS == 1
expect inactive /Interface/Help/Container/Walkthrough/Lamp
tap /Room/BOX                               # while the frame switches nothing gets through
expect key BOX_TAPS missing
wait 0.6
expect active /Interface/Help/Container/Walkthrough/Box
tap /Room/BOX
expect key BOX_TAPS == 1
wait 2 frames
expect active /Interface/Help/Container/Walkthrough/Tap
tap /Room/OTHER
expect key OTHER_TAPS missing
tap /Interface/Help/Container/Walkthrough/Tap/Point   # advances by itself after 0.3 s
wait 0.2
expect inactive /Interface/Help/Container/Walkthrough/Tap
tap /Room/OTHER
expect key OTHER_TAPS missing
wait 0.2
tap /Room/OTHER                             # done: the player plays freely
expect key OTHER_TAPS == 1
tap /Room/LAMP
expect key LAMP_TAPS == 2
)");
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(world.help->controller()->Completed());
}

// Frames that switch on touch over room objects that never tell help mode anything: the object
// under the finger takes the tap, then the frame switches after its delay; a finger that slid
// off or pressed elsewhere switches nothing, and a step that reports itself switches once.
TEST(HelpScript, AFrameThatSwitchesOnTouchAdvancesOnTheRoomsOwnTap) {
    HelpWorld world;
    AddStep(world, "LAMP", {1, 1}, 0, false);     // frame 0, switches on touch after 0.5 s
    AddStep(world, "BOX", {-1, 0.5f}, 0, false);  // frame 1, the same without delay
    AddStep(world, "BELL", {0, -1}, 0.4f, true);  // frame 2, switches on touch and reports
    world.StartHelp("SwitchOnTouch");
    const std::string failure = world.Play(R"(
tap /Room/BOX                               # not this frame's point: filtered, no switch
expect key BOX_TAPS missing
expect active /Interface/Help/Container/SwitchOnTouch/Lamp
tap /Room/LAMP
expect key LAMP_TAPS == 1
expect inactive /Interface/Help/Container/SwitchOnTouch/Lamp
wait 0.3
tap /Room/BOX                               # still switching
expect key BOX_TAPS missing
wait 0.3
expect active /Interface/Help/Container/SwitchOnTouch/Box
tap /Room/BOX
expect key BOX_TAPS == 1
wait 2 frames
expect active /Interface/Help/Container/SwitchOnTouch/Bell
tap /Room/BELL
expect key BELL_TAPS == 1
wait 0.5
expect active /Interface/Help/Container/SwitchOnTouch/Last   # one step, one frame on
)");
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(world.help->controller()->Completed());
    EXPECT_EQ(world.help->pendingSwitchCount(), 0u);
}

TEST(HelpScript, TheContinueButtonDismissesAMessageAndItsCallbackShowsTheNext) {
    HelpWorld world;
    TutorialController* tutorial = world.tutorial;
    ASSERT_TRUE(tutorial);
    bool secondDismissed = false;
    tutorial->ShowMessage("Tutorial.Intro00", [&] {
        tutorial->ShowMessage("Tutorial.Intro01", [&] { secondDismissed = true; });
    });
    const std::string failure = world.Play(R"(
wait 0.4
expect text "Welcome to Keyhole! Every room hides a way to open its door." shown
expect text "Got it" shown
tap /Interface/Tutorial/Content/ContinueButton
wait 0.2
expect text contains "Every room hides a way"
wait 0.2
expect text contains "Start with the bell button"
wait 0.4
tap /Interface/Tutorial/Content/ContinueButton
wait 0.4
expect inactive /Interface/Tutorial/Content
)");
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(secondDismissed);
}
