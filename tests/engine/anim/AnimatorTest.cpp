// The animator: states played on the game clock, events fired once per pass at any speed,
// transitions on triggers and at a state's end, and tracks that move objects at known times.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Counts the calls that animation events make.
class Receiver : public Behaviour {
    KH_COMPONENT(Receiver, Behaviour)
public:
    std::vector<std::string> calls;
    // Lets a test act on the animator from inside an event, in the middle of a step. Left empty,
    // the event is only recorded.
    std::function<void()> onCompleted;
    void OnShown() { calls.push_back("OnShown"); }
    void OnCongratulationsCompleted() {
        // Recorded before the callback runs, so the call is counted even when the callback
        // disables or destroys things.
        calls.push_back("Completed");
        if (onCompleted) onCompleted();
    }
    void Tick() { calls.push_back("Tick"); }
    // Puts the argument into the entry, so a count of "Say tick" checks what was passed as well as
    // that the call came.
    void Say(const std::string& word) { calls.push_back("Say " + word); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};
// Events look methods up by these registered names. Note that OnCongratulationsCompleted is
// recorded under the shorter "Completed", which is what the tests count.
KH_REGISTER(Receiver) {
    type.Method("OnShown", &Receiver::OnShown);
    type.Method("OnCongratulationsCompleted", &Receiver::OnCongratulationsCompleted);
    type.Method("Tick", &Receiver::Tick);
    type.Method("Say", &Receiver::Say);
}

// The congratulation splash: idle until "Show", a one-second show with the star flying in, an
// event at the end, then back to idle.
const char* SPLASH = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle"},
    {"name": "Show", "length": 1,
     "tracks": [
       {"path": "Panel/Star", "property": "localPosition.y", "keys": [[0, -8], [1, 0]]},
       {"path": "Panel/Star", "property": "localPosition.x",
        "keys": [[0, 0], [1, 4, "OutQuad"]]},
       {"path": "Panel", "property": "localScale", "keys": [[0, [0, 0, 1]], [0.5, [2, 2, 1]]]}
     ],
     "events": [{"time": 0.5, "method": "OnShown"},
                {"time": "end", "method": "OnCongratulationsCompleted"}],
     "transitions": [{"to": "Idle"}]}
  ],
  "anyState": [{"to": "Show", "trigger": "Show", "canTransitionToSelf": false}]
})";

// Parses a controller that must be valid. A failure is reported with the first message but does
// not stop the test, and the result is then null. The path "anim/Test.json" reappears in the
// animator's warnings.
std::shared_ptr<AnimatorController> Controller(const char* json) {
    std::vector<std::string> errors;
    auto c = AnimatorController::Parse(nlohmann::json::parse(json), "anim/Test.json",
                                       "assets/anim/Test.json", errors);
    EXPECT_TRUE(c) << (errors.empty() ? "" : errors.front());
    return c;
}

// Builds Splash/Panel/Star with the animator and the receiver on the root, so the track paths
// start below it. Googletest makes a new fixture for each test, so no state carries over between
// them.
struct Splash : ::testing::Test {
    Scene scene;
    GameObject* root = nullptr;
    Transform* panel = nullptr;
    Transform* star = nullptr;
    Animator* animator = nullptr;
    Receiver* receiver = nullptr;

    void Build(const char* json) {
        root = scene.CreateObject("Splash");
        panel = scene.CreateObject("Panel", root->transform())->transform();
        star = scene.CreateObject("Star", panel)->transform();
        // Away from the values the tracks pass through, x from 0 to 4 with y from -8 to 0, so a
        // star put back in its place can't be confused with one left where the show ended.
        star->SetLocalPosition({1, 5, 0});
        root->SetActive(false);  // fields first, as a template sets them
        receiver = root->AddComponent<Receiver>();
        animator = root->AddComponent<Animator>();
        animator->controller = Controller(json);
        // Switching on comes last, so the animator wakes with its controller already set and
        // enters the default state at once.
        root->SetActive(true);
    }
    void SetUp() override { Build(SPLASH); }
    // Ticks the whole scene, not just the animator, so the time scale and the destruction of
    // objects take part as in a running game.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
};
}  // namespace

TEST_F(Splash, EndEventFiresOnceAtAnySpeed) {
    struct Case {
        float speed;
        // The show lasts one second. At speed 100 one frame covers 100/60, about 1.67 s, so the
        // show starts and ends within it.
        int framesToEnd;  // at 60 frames a second
    } cases[] = {{1, 60}, {2, 30}, {100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The cases run one after another on the same animator; each starts from the idle state
        // that the case before ended in, with an empty record.
        receiver->calls.clear();
        animator->speed = c.speed;
        animator->SetTrigger("Show");
        // Stops one frame short of the end. For the fastest case this is zero frames and there is
        // no moment in between to look at, hence the condition below.
        Frames(c.framesToEnd - 1);
        if (c.framesToEnd > 1) {
            EXPECT_TRUE(animator->IsInState(0, "Show"));
            EXPECT_EQ(receiver->Count("Completed"), 0);
        }
        Frames(1);
        EXPECT_EQ(receiver->Count("Completed"), 1);
        EXPECT_EQ(receiver->Count("OnShown"), 1) << "events on the way fire too";
        EXPECT_TRUE(animator->IsInState(0, "Idle"));
        EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
        // The scale track had reached 2, so 1 shows that the value from before the show was put
        // back.
        EXPECT_EQ(panel->localScale(), Vec3(1, 1, 1)) << "leaving the state restores defaults";
        // Two more seconds by the game clock, and 200 of the animator's at the highest speed, in
        // which a repeated event would show.
        Frames(120);
        EXPECT_EQ(receiver->Count("Completed"), 1) << "and never again";
    }
}

TEST_F(Splash, RunsOutAtHundredTimesSpeedWhenLeavingMidway) {
    animator->SetTrigger("Show");
    Frames(18);  // 0.3 s into the splash
    EXPECT_TRUE(animator->IsInState(0, "Show"));
    EXPECT_NEAR(animator->GetNormalizedTime(0), 0.3f, 1e-3f);
    animator->speed = 100;  // the player leaves the level
    // One frame is now about 1.67 s, more than the 0.7 s left. Both events are still ahead, at 0.5
    // and 1 s.
    Frames(1);
    // Comparing the whole list checks the order of the calls as well as their number.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnShown", "Completed"}));
    EXPECT_TRUE(animator->IsInState(0, "Idle"));

    // The next level's splash plays at normal speed again.
    animator->speed = 1;
    animator->SetTrigger("Show");
    // 59 frames are about 0.98 s, just short of the end, so the count is still the one from the
    // first splash.
    Frames(59);
    EXPECT_EQ(receiver->Count("Completed"), 1);
    Frames(1);
    EXPECT_EQ(receiver->Count("Completed"), 2);
}

TEST_F(Splash, TracksMoveTheChildAtKnownTimes) {
    EXPECT_EQ(star->localPosition(), Vec3(1, 5, 0)) << "idle animates nothing";
    animator->SetTrigger("Show");
    // A step of no length still takes transitions, which makes it possible to look at the very
    // first key.
    scene.Tick(0);  // the trigger is taken; the show starts at its first key
    EXPECT_EQ(star->localPosition(), Vec3(0, -8, 0));
    EXPECT_EQ(panel->localScale(), Vec3(0, 0, 1));
    struct Sample {
        // Worked out from the keys: y runs evenly from -8 to 0, so at a quarter it is -8 + 2 = -6;
        // x is 4 times the eased fraction.
        float at;
        Vec3 star;
        // Grows from 0 to 2 in the first half second, so 1 at 0.25 s, then holds the last key's
        // value until the state ends.
        float scale;
    } samples[] = {
        {0.25f, {4 * 0.4375f, -6, 0}, 1},  // OutQuad at 1/4: 1 - (3/4)^2
        {0.5f, {4 * 0.75f, -4, 0}, 2},
        {0.75f, {4 * 0.9375f, -2, 0}, 2},
    };
    float now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // Samples give times since the start of the show, while Tick wants the time since the last
        // one, so the difference is passed.
        scene.Tick(s.at - now);
        now = s.at;
        EXPECT_NEAR(star->localPosition().x, s.star.x, 1e-4f);
        EXPECT_NEAR(star->localPosition().y, s.star.y, 1e-4f);
        EXPECT_NEAR(panel->localScale().x, s.scale, 1e-4f);
        EXPECT_FLOAT_EQ(panel->localScale().z, 1);
    }
    // 0.75 + 0.25 reaches the length of 1 s. A transition with neither trigger, condition nor exit
    // time is taken at the end of its state.
    scene.Tick(0.25f);  // the end: back to idle, and the star back where it stood
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    EXPECT_EQ(star->localPosition(), Vec3(1, 5, 0));
}

TEST_F(Splash, TriggersWaitUntilUsedOrReset) {
    animator->SetTrigger("Show");
    EXPECT_TRUE(animator->IsInState(0, "Idle")) << "taken on the next step, not at once";
    Frames(1);
    EXPECT_TRUE(animator->IsInState(0, "Show"));
    animator->SetTrigger("Show");  // no way from Show to itself: it waits
    // One frame of the show has run already, so the end comes on the 59th of these. There the
    // animator goes to Idle and, with the trigger still set, straight back to Show.
    Frames(60);
    EXPECT_TRUE(animator->IsInState(0, "Show")) << "the waiting trigger starts it again at once";
    EXPECT_EQ(receiver->Count("Completed"), 1);
    animator->SetTrigger("Show");
    // Takes the waiting trigger away before a step could use it, so when the second pass ends
    // there is nothing to leave Idle with.
    animator->ResetTrigger("Show");
    Frames(60);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    EXPECT_EQ(receiver->Count("Completed"), 2);
}

TEST_F(Splash, TimeScaleAndUnscaledTime) {
    animator->SetTrigger("Show");
    scene.time().SetTimeScale(0);
    // At normal scale these frames would be half of the show.
    Frames(30);
    EXPECT_NEAR(animator->GetNormalizedTime(0), 0.0f, 1e-6f) << "the game clock stands still";
    animator->unscaledTime = true;  // an interface animating over the pause
    Frames(30);
    // 30 frames of 1/60 s are half of the one-second show. The time that passed while the clock
    // stood still is not made up for.
    EXPECT_NEAR(animator->GetNormalizedTime(0), 0.5f, 1e-3f);
}

TEST_F(Splash, EventsMayStopOrRestartTheAnimator) {
    // The end event disables the animator: the step stops there.
    receiver->onCompleted = [this] { animator->SetEnabled(false); };
    animator->SetTrigger("Show");
    // The end event fires on the 60th frame; one more shows that the disabled animator does not go
    // on.
    Frames(61);
    EXPECT_EQ(receiver->Count("Completed"), 1);
    // Events run before the transition at the same moment, so disabling the animator in the end
    // event leaves it in Show.
    EXPECT_TRUE(animator->IsInState(0, "Show"));
    Frames(10);
    EXPECT_EQ(receiver->Count("Completed"), 1);

    // Enabled again it starts from the default state; an end event that fires the trigger again
    // makes the splash repeat, once per pass.
    receiver->onCompleted = [this] { animator->SetTrigger("Show"); };
    // The count stays at 1 from the first part, which is where the 1 in the sum below comes from.
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    animator->SetTrigger("Show");
    animator->speed = 10;
    // 18 frames of 1/60 s at speed 10. Each end event sets the trigger, so within one step the
    // animator passes through Idle into the next show and no time is lost between passes.
    Frames(18);  // 3 seconds of animation
    EXPECT_EQ(receiver->Count("Completed"), 1 + 3);

    // An event that destroys the object: nothing runs on afterwards.
    receiver->onCompleted = [this] { scene.Destroy(root); };
    // About 1.17 s at speed 10, enough for the running pass to reach its end. The fixture's
    // pointers into this tree must not be used after this.
    Frames(7);
    EXPECT_EQ(scene.Find("Splash"), nullptr);
}

TEST(Animator, LoopingStatesFireTheirEventsEveryPassAndExitOnFractions) {
    Scene scene;
    GameObject* o = scene.CreateObject("Clock");
    o->SetActive(false);
    auto* receiver = o->AddComponent<Receiver>();
    auto* animator = o->AddComponent<Animator>();
    animator->controller = Controller(R"({
      "parameters": [{"name": "Stop", "type": "bool"}, {"name": "Mood", "type": "int", "default": 2}],
      "states": [
        {"name": "Ticking", "loop": true, "length": 0.5,
         "events": [{"time": 0, "method": "Say", "argument": "tick"}, {"time": 0.25, "method": "Tick"}],
         "transitions": [{"to": "Done", "exitTime": 0.5,
                          "conditions": [{"parameter": "Stop", "mode": "if"}]}]},
        {"name": "Done", "transitions": [{"to": "Calm", "conditions": [
           {"parameter": "Mood", "mode": "less", "threshold": 1}]}]},
        {"name": "Calm"}
      ]})");
    o->SetActive(true);
    // Step moves this animator alone by the given seconds, without the scene's clock. 2 s of a
    // half-second loop are four passes.
    animator->Step(2.0f);  // four passes in one step
    // At 0.25, 0.75, 1.25 and 1.75 s. A long step must fire the events of each pass it covers, not
    // just those of the last.
    EXPECT_EQ(receiver->Count("Tick"), 4);
    EXPECT_EQ(receiver->Count("Say tick"), 5) << "at 0, 0.5, 1, 1.5 and 2";
    // Counts finished passes as well, so it goes on past 1: 2 s / 0.5 s = 4.
    EXPECT_NEAR(animator->GetNormalizedTime(0), 4.0f, 1e-5f);

    animator->SetBool("Stop", true);
    animator->Step(0.1f);  // 2.1 s: the exit comes at the next half pass, 2.25 s
    // 2.1 s is 4.2 passes. An exit time of 0.5 in a loop means the middle of a pass, so the next
    // chance is at 4.5 passes, which is 2.25 s.
    EXPECT_TRUE(animator->IsInState(0, "Ticking"));
    EXPECT_EQ(receiver->Count("Say tick"), 5) << "the event at 2 s fired in the step ending there";
    // Goes from 2.1 to 2.3 s. The exit at 2.25 s splits the step and leaves 0.05 s for the next
    // state.
    animator->Step(0.2f);
    EXPECT_TRUE(animator->IsInState(0, "Done"));
    EXPECT_EQ(receiver->Count("Tick"), 5) << "the event at the exit moment fires first";
    EXPECT_NEAR(animator->GetStateTime(0), 0.05, 1e-5) << "the rest of the step goes on in Done";
    EXPECT_TRUE(animator->GetBool("Stop")) << "bools are not used up";

    // Mood starts at 2 and the way out of Done needs less than 1, which is what has kept the
    // animator there.
    animator->SetInteger("Mood", 0);
    // No time needs to pass: a transition that has a condition and no exit time is checked even in
    // an empty step.
    animator->Step(0);
    EXPECT_TRUE(animator->IsInState(0, "Calm"));
    EXPECT_EQ(animator->GetInteger("Mood"), 0);

    // Jumps there at once, without a step and without a transition; Calm has none leading out.
    animator->Play("Ticking");
    EXPECT_TRUE(animator->IsInState(0, "Ticking"));
    EXPECT_EQ(animator->GetStateTime(0), 0.0);
}

TEST(Animator, LayersPlayTheirOwnStates) {
    Scene scene;
    GameObject* o = scene.CreateObject("Dialog");
    o->SetActive(false);
    auto* animator = o->AddComponent<Animator>();
    // Both layers drive the same object but different properties, so the height and the turning
    // can be checked apart from each other.
    animator->controller = Controller(R"({"layers": [
      {"name": "Show", "defaultState": "PauseDialogHidden", "states": [
        {"name": "PauseDialogHidden"},
        {"name": "PauseDialogIn", "length": 0.3, "tracks": [
           {"property": "localPosition.y", "keys": [[0, 800], [0.3, 100, "OutBack"]]}],
         "transitions": [{"to": "PauseDialogShow"}]},
        {"name": "PauseDialogShow", "tracks": [{"property": "localPosition.y", "keys": [[0, 100]]}]}],
       "anyState": [{"to": "PauseDialogIn", "trigger": "Open"}]},
      {"name": "Glow", "states": [
        {"name": "Pulse", "loop": true, "length": 1, "tracks": [
           {"property": "rotation.z", "keys": [[0, 0], [1, 360]]}]}]}]})");
    o->SetActive(true);
    ASSERT_EQ(animator->layerCount(), 2);
    EXPECT_TRUE(animator->IsInState(0, "PauseDialogHidden"));
    EXPECT_TRUE(animator->IsInState(1, "Pulse"));
    // There are only layers 0 and 1. Asking for one beyond them gives false or an empty name
    // instead of failing.
    EXPECT_FALSE(animator->IsInState(2, "Pulse"));
    EXPECT_EQ(animator->GetCurrentStateName(5), "");

    animator->SetTrigger("Open");
    // One trigger moves the first layer while the second runs on by itself: a tenth of a 360
    // degree turn is 36.
    scene.Tick(0.1f);
    EXPECT_TRUE(animator->IsInState(0, "PauseDialogIn")) << "still animating in";
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 36, 1e-3);
    // 0.35 s in total, past the 0.3 s of the opening move. The next state has a single key, which
    // holds the height at 100.
    scene.Tick(0.25f);
    EXPECT_TRUE(animator->IsInState(0, "PauseDialogShow"));
    EXPECT_FLOAT_EQ(o->transform()->localPosition().y, 100);
}

TEST(Animator, MissingTargetsAndParametersAreReportedNotFatal) {
    std::vector<std::string> logged;
    // The sink keeps a reference to the local list, so the old one must be put back before the
    // test returns. An ASSERT added in between could leave early and skip that.
    const Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    Scene scene;
    GameObject* o = scene.CreateObject("Lonely");
    auto* animator = o->AddComponent<Animator>();
    animator->controller = Controller(R"({"states": [{"name": "Wave", "loop": true, "length": 1,
      "tracks": [{"path": "Hand", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
                 {"property": "localPosition.x", "keys": [[0, 0], [1, 2]]},
                 {"property": "sparkle", "keys": [[0, 0], [1, 2]]}],
      "events": [{"time": 0.5, "method": "NobodyListens"}]}]})");
    // The warnings about tracks come before this one in the list below, so binding the controller
    // has to be done by the time the trigger is refused.
    animator->SetTrigger("Jump");  // not a parameter: a warning, nothing else
    scene.Tick(0.25f);
    EXPECT_TRUE(animator->IsInState(0, "Wave"));
    // A quarter of the way to 2. The track for the missing hand would give 0.25 here, so 0.5 also
    // shows that it did not fall back to this object.
    EXPECT_NEAR(o->transform()->localPosition().x, 0.5f, 1e-5f) << "the track that binds plays";
    // Goes from 0.25 to 0.75 s, past the event at 0.5 s once, so one message about its method is
    // expected.
    scene.Tick(0.5f);
    EXPECT_EQ(animator->layerCount(), 1);
    animator->controller = nullptr;  // unbinding puts the object back
    scene.Tick(0.1f);
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_FLOAT_EQ(o->transform()->localPosition().x, 0);
    Log::SetSink(previous);

    // Each message names the object and the controller, so a warning can be traced to both.
    const std::string place = "Animator /Lonely (anim/Test.json): ";
    const std::vector<std::string> expected = {
        place + "state \"Wave\" animates localPosition.x, but no object \"Hand\" under it",
        place + "state \"Wave\" animates sparkle, but no component of \"/Lonely\" has an "
                "animatable property \"sparkle\"",
        place + "SetTrigger(\"Jump\"): no such parameter",
        place + "event NobodyListens of state \"Wave\" found no component of /Lonely with that "
                "method",
    };
    // Compares the full list: the order counts, and a warning repeated on later ticks would fail.
    EXPECT_EQ(logged, expected);
}
