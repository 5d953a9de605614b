// The runner against a recording host: what each gesture feeds frame by frame, how objects are
// aimed at, and how expectations pass, fail and say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "RecordingHost.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/PrefsStore.h"

using namespace engine;
using engine::testing::RecordingHost;

namespace {
// Runs short scripts through the real parser and ScriptRunner against a RecordingHost, then
// compares the recorded frames, the outcome and the log output with what is expected. A test
// builds its scene with Make, may schedule changes with At, calls Run, and reads the input back
// through Touches. The host belongs to the fixture, so its scene, recorded frames and sounds carry
// over between Run calls within a test, while the runner is new for each call. The expected pixels
// follow from a 720x1280 screen with the world origin at (360,640) and 100 pixels to a unit.
class RunnerCell : public Behaviour {
    KH_COMPONENT(RunnerCell, Behaviour)
public:
    int id = 0;
};
KH_REGISTER(RunnerCell) {
    type.Field("id", &RunnerCell::id);
}

// Runs a callback in the Update of a chosen frame (counted from its first Update).
class FrameHook : public Behaviour {
    KH_COMPONENT(FrameHook, Behaviour)
public:
    int atFrame = 0;
    std::function<void()> action;

protected:
    void Update() override {
        // The counter goes up on every Update, even with no action set, because it stands on the
        // left of &&. The test is for equality, so the action fires once: with atFrame 20 it runs
        // in the 21st Update.
        if (_frames++ == atFrame && action) action();
    }

private:
    int _frames = 0;
};
KH_REGISTER(FrameHook) {}

class Runner : public ::testing::Test {
protected:
    RecordingHost host;
    std::ostringstream out;

    // Creates an object at the given position, at the top of the scene when no parent is given.
    // The returned pointer is not owned by the test; the object is created through the host's
    // scene.
    GameObject* Make(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
        GameObject* o = host.sceneObject.CreateObject(name, parent ? parent->transform() : nullptr);
        o->transform()->SetPosition(at);
        return o;
    }
    // Puts the action on an object of its own, with a number in the name to keep hooks apart.
    // Frames count from the hook's first Update, so it has to be set up before the Run it is meant
    // to affect. Whatever the action captures must still exist when that frame comes.
    void At(int frame, std::function<void()> action) {
        auto* hook = Make("Hook" + std::to_string(_hooks++), {})->AddComponent<FrameHook>();
        hook->atFrame = frame;
        hook->action = std::move(action);
    }
    // Each call builds a new ScriptRunner, so game time in messages starts again at 0.00 and
    // fingers left down by an earlier script are forgotten. The scene and everything the host has
    // recorded remain.
    ScriptOutcome Run(const std::string& text) {
        ScriptParseResult parsed = ScriptParser::Parse(text, "t.kh");
        EXPECT_TRUE(parsed.ok()) << parsed.errors.front();
        ScriptRunner runner(host, out);
        return runner.Run(parsed.script);
    }
    // The touches of every frame, one string per frame: "0:B(360,640)" ...
    std::vector<std::string> Touches() const {
        // A frame without touches still adds an empty string, so an index into the result is also
        // a frame number.
        std::vector<std::string> all;
        for (const auto& f : host.frames) {
            std::string s;
            for (const Touch& t : f.touches) {
                // The numeric value of the phase picks the letter, so this array has to keep the
                // order of the enum. In the expected strings B is a press, M a move, S a finger
                // held still and E a lift.
                const char* phase[] = {"B", "M", "S", "E", "C"};
                std::ostringstream o;
                o << (s.empty() ? "" : " ") << t.fingerId << ':' << phase[static_cast<int>(t.phase)]
                  << '(' << t.position.x << ',' << t.position.y << ')';
                s += o.str();
            }
            all.push_back(s);
        }
        return all;
    }

private:
    int _hooks = 0;
};

using Frames = std::vector<std::string>;
}  // namespace

TEST_F(Runner, TapPressesInOneFrameAndLiftsInTheNext) {
    Make("Door", {1, 2});
    ScriptOutcome r = Run("tap /Door\nwait 1 frame");
    ASSERT_TRUE(r.passed) << r.message;
    // The door at (1,2) lands on pixel 360 + 100, 640 + 200. The tap uses two frames and the wait
    // adds a third, empty one, which makes 3/60 = 0.05 s.
    EXPECT_EQ(Touches(), (Frames{"0:B(460,840)", "0:E(460,840)", ""}));
    EXPECT_EQ(r.frames, 3);
    EXPECT_EQ(r.message, "t.kh: passed, 2 commands in 0.05 s of game time (3 frames)");
}

TEST_F(Runner, DoubleTapAndHold) {
    Make("Lamp", {0, 0});
    ASSERT_TRUE(Run("double-tap /Lamp\nhold (1, 0) 3 frames").passed);
    // Four empty frames separate the two taps. The hold of 3 frames is one B and two S, and the
    // lift comes in the frame after, so the finger is down for the full 3 frames.
    EXPECT_EQ(Touches(), (Frames{"0:B(360,640)", "0:E(360,640)", "", "", "", "", "0:B(360,640)",
                                 "0:E(360,640)", "0:B(460,640)", "0:S(460,640)", "0:S(460,640)",
                                 "0:E(460,640)"}));
}

TEST_F(Runner, DragMovesFrameByFrameOrInCoarseSteps) {
    Make("Key", {0, 0});
    ASSERT_TRUE(Run("drag /Key to (1, 0) duration 4 frames").passed);
    // The press is not counted in the duration: 100 pixels over 4 frames gives four moves of 25,
    // with one frame before them for the press and one after for the lift.
    EXPECT_EQ(Touches(), (Frames{"0:B(360,640)", "0:M(385,640)", "0:M(410,640)", "0:M(435,640)",
                                 "0:M(460,640)", "0:E(460,640)"}));
    // Touches reads all frames recorded so far, so the first drag has to be dropped before the
    // second is compared.
    host.frames.clear();
    ASSERT_TRUE(Run("drag /Key to (1, 0) duration 4 frames steps 2").passed);
    // With 2 steps the same 4 frames hold two jumps of 50 pixels, each at the end of its half, and
    // the finger rests in between.
    EXPECT_EQ(Touches(), (Frames{"0:B(360,640)", "0:S(360,640)", "0:M(410,640)", "0:S(410,640)",
                                 "0:M(460,640)", "0:E(460,640)"}));
}

TEST_F(Runner, SwipeStartsAtTheViewCentreOrATarget) {
    Make("Panel", {1, 1});
    ASSERT_TRUE(
        Run("swipe left 2 duration 2 frames\nswipe up 1 from /Panel duration 1 frame").passed);
    // The first swipe has no start, so it begins at the view centre and covers 200 pixels in two
    // moves. The second starts at the panel, pixel (460,740), and going up raises y.
    EXPECT_EQ(Touches(), (Frames{"0:B(360,640)", "0:M(260,640)", "0:M(160,640)", "0:E(160,640)",
                                 "0:B(460,740)", "0:M(460,840)", "0:E(460,840)"}));
}

TEST_F(Runner, TwoFingersHeldAtOnce) {
    Make("A", {-1, 0});
    Make("B", {1, 0});
    ScriptOutcome r =
        Run("press /A\npress /B\nmove finger 1 to (2, 0) duration 1 frame\nrelease finger 0\n"
            "release");
    ASSERT_TRUE(r.passed) << r.message;
    // A press without a number took finger 0 first and then 1, as 0 was still down. A held finger
    // is reported in every frame, as S when it does not move. The last release can omit its number
    // because only finger 1 is left.
    EXPECT_EQ(Touches(),
              (Frames{"0:B(260,640)", "0:S(260,640) 1:B(460,640)", "0:S(260,640) 1:M(560,640)",
                      "0:E(260,640) 1:S(560,640)", "1:E(560,640)"}));
}

TEST_F(Runner, FingerMistakesAreReported) {
    Make("A", {0, 0});
    // The times show that a press takes one frame: two presses give 2/60, printed as 0.03, and one
    // gives 0.02. The last case finds no finger down although earlier scripts pressed some, since
    // each Run starts with a new runner.
    const std::pair<const char*, const char*> cases[] = {
        {"release", "t.kh:1: no finger is down to release (at 0.00 s of game time)"},
        {"press /A\npress /A\nrelease",
         "t.kh:3: fingers 0, 1 are down: say which one (release finger N) (at 0.03 s of game "
         "time)"},
        {"press /A finger 2\ntap /A finger 2",
         "t.kh:2: finger 2 is already down (pressed at line 1) (at 0.02 s of game time)"},
        {"move to /A", "t.kh:1: no finger is down to move (at 0.00 s of game time)"},
    };
    for (const auto& [script, message] : cases) {
        host.frames.clear();
        ScriptOutcome r = Run(script);
        EXPECT_FALSE(r.passed) << script;
        EXPECT_EQ(r.message, message) << script;
    }
}

TEST_F(Runner, ComponentTargetsByIndexAndField) {
    // The cells get ids 0, 10 and 20 at x = 0, 1 and 2, so the pixel tapped (360, 460 or 560)
    // shows which cell was chosen.
    for (int i = 0; i < 3; ++i)
        Make("Cell" + std::to_string(i), {static_cast<float>(i), 0})
            ->AddComponent<RunnerCell>()
            ->id = i * 10;
    GameObject* hidden = Make("Hidden", {3, 0});
    hidden->AddComponent<RunnerCell>()->id = 40;
    hidden->SetActive(false);

    ASSERT_TRUE(Run("tap RunnerCell[id=20]\ntap RunnerCell[1]\ntap RunnerCell").passed);
    // A tap takes two frames, so the three presses are found in frames 0, 2 and 4. The last target
    // has neither filter nor index and takes the first cell.
    EXPECT_EQ(Touches()[0], "0:B(560,640)");
    EXPECT_EQ(Touches()[2], "0:B(460,640)");
    EXPECT_EQ(Touches()[4], "0:B(360,640)");

    // Inactive objects are not touched, but expectations about activity see them.
    EXPECT_EQ(Run("tap RunnerCell[id=40]").message,
              "t.kh:1: cannot touch RunnerCell[id=40]: no active RunnerCell has id == 40 (id of "
              "the active RunnerCells: 0, 10, 20) (at 0.00 s of game time)");
    EXPECT_TRUE(Run("expect inactive RunnerCell[id=40]").passed);
    EXPECT_EQ(Run("tap RunnerCell[5]").message,
              "t.kh:1: cannot touch RunnerCell[5]: RunnerCell[5]: index 5 but only 3 active "
              "objects match (indices start at 0) (at 0.00 s of game time)");
}

TEST_F(Runner, PathTargetsMustExistBeActiveAndOnScreen) {
    GameObject* room = Make("Room", {0, 0});
    Make("Lamp", {0, 1}, room);
    Make("Far", {10, 0});
    // The lamp itself stays switched on; it counts as inactive only through its parent, and the
    // message has to say so.
    room->SetActive(false);
    EXPECT_EQ(Run("tap /Room/Lamp").message,
              "t.kh:1: cannot touch /Room/Lamp: /Room/Lamp is inactive (a parent of it is "
              "inactive) (at 0.00 s of game time)");
    EXPECT_EQ(Run("tap /Room/Sofa").message,
              "t.kh:1: cannot touch /Room/Sofa: no object at /Room/Sofa (at 0.00 s of game time)");
    EXPECT_EQ(Run("tap /Far").message,
              "t.kh:1: cannot touch /Far: it is off screen, at pixel (1360.0, 640.0) of a "
              "720x1280 screen (at 0.00 s of game time)");
    // Bad targets are caught before any frame is stepped, so no touch reaches the host.
    EXPECT_TRUE(host.frames.empty());
}

TEST_F(Runner, WaitCountsFramesOfTheFixedStep) {
    ScriptOutcome r = Run("wait 1\nwait 0.5s\nwait 3 frames\nwait 100ms");
    ASSERT_TRUE(r.passed);
    // At 60 frames a second, 1 s is 60 frames, 0.5 s is 30 and 100 ms is 6; with the 3 given as
    // frames that makes 99.
    EXPECT_EQ(r.frames, 60 + 30 + 3 + 6);
    EXPECT_NEAR(host.sceneObject.time().time(), 99.0 / 60.0, 1e-6);
    EXPECT_NEAR(r.gameSeconds, 99.0 / 60.0, 1e-6);
}

TEST_F(Runner, WaitUntilStopsAsSoonAsTheConditionHoldsOrTimesOut) {
    GameObject* door = Make("Door", {0, 0});
    door->SetActive(false);
    At(20, [door] { door->SetActive(true); });
    ScriptOutcome r = Run("wait until active /Door timeout 1");
    ASSERT_TRUE(r.passed) << r.message;
    // The hook with atFrame 20 fires in the 21st frame, and the run ends with that frame: the
    // condition is checked after the scene has updated, without spending another frame.
    EXPECT_EQ(r.frames, 21);

    // The door is still active from the run above, so this wait uses up its 10 frames, 10/60 s or
    // 0.17 s.
    ScriptOutcome late = Run("wait until inactive /Door timeout 10 frames");
    EXPECT_FALSE(late.passed);
    EXPECT_EQ(late.line, 1);
    EXPECT_EQ(late.message,
              "t.kh:1: waited 10 frames for inactive /Door, found active (at 0.17 s of game "
              "time)");
}

TEST_F(Runner, ExpectationsPassOrStopTheRunWithWhatWasFound) {
    const std::filesystem::path dir = std::filesystem::path(KEYHOLE_BINARY_DIR) / "runner_store";
    // Clears what an earlier run of the test may have saved, so that LEVEL002_STATE really is
    // missing below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto store = PrefsStore::Open(dir);
    store->SetInt("LEVEL001_STATE", 1);
    store->SetString("lang", "ru");
    // The host gets a plain pointer, so store must stay alive for as long as the host may use it.
    host.prefs = store.get();
    Make("Door", {0, 0});

    ASSERT_TRUE(Run("expect key LEVEL001_STATE == 1\nexpect key LEVEL001_STATE < 2\n"
                    "expect key lang == \"ru\"\nexpect key lang != \"en\"\n"
                    "expect key LEVEL002_STATE missing\nexpect active /Door\n"
                    "expect missing /Window")
                    .passed);

    ScriptOutcome r =
        Run("log \"before\"\nwait 2 frames\nexpect key LEVEL001_STATE == 2\n"
            "log \"never\"");
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.line, 3);
    EXPECT_EQ(r.message,
              "t.kh:3: expected key LEVEL001_STATE == 2, found 1 (at 0.03 s of game time)");
    // Only the first log line is there: a failed expectation ends the run, and the command after
    // it is not carried out.
    EXPECT_EQ(out.str(), "[0.00 s] before\n");

    // A comparison looks at the type as well as the value, so the integer 1 does not equal the
    // string "1". A missing key is not treated as 0 either. These cases also rely on the host
    // having no level and no tap count yet, which is why both are set only after the loop.
    const std::pair<const char*, const char*> failures[] = {
        {"expect key LEVEL002_STATE == 0", "expected key LEVEL002_STATE == 0, found no such key"},
        {"expect key lang == 1", "expected key lang == 1, found the string \"ru\""},
        {"expect key LEVEL001_STATE == \"1\"",
         "expected key LEVEL001_STATE == \"1\", found the integer 1"},
        {"expect key lang missing", "expected key lang missing, found the string \"ru\""},
        {"expect inactive /Door", "expected inactive /Door, found active"},
        {"expect missing /Door", "expected missing /Door, found an active object at /Door"},
        {"expect active /Window", "expected active /Window, found no object at /Window"},
        {"expect level 3", "expected level 3, found no level being played"},
        {"expect tapcount 2",
         "expected tapcount 2, found no tap recorded by the pointer-event "
         "system"},
    };
    for (const auto& [line, message] : failures) {
        ScriptOutcome f = Run(line);
        EXPECT_FALSE(f.passed) << line;
        EXPECT_EQ(f.message, std::string("t.kh:1: ") + message + " (at 0.00 s of game time)");
    }
    host.level = 3;
    host.tapCount = 2;
    EXPECT_TRUE(Run("expect level 3\nexpect tapcount 2").passed);
    EXPECT_EQ(Run("expect level 4").message,
              "t.kh:1: expected level 4, found level 3 (at 0.00 s of game time)");
    host.prefs = nullptr;
    EXPECT_EQ(Run("expect key lang == \"ru\"").message,
              "t.kh:1: expected key lang == \"ru\", found no store in this run (at 0.00 s of "
              "game time)");
    store->Save();
}

TEST_F(Runner, SoundsCountSinceTheLastSoundCheckOrEver) {
    At(1, [this] { host.Play("Tap"); });
    At(3, [this] { host.Play("OpenDoor"); });
    ScriptOutcome r =
        Run("wait 2 frames\nexpect sound Tap played\nexpect sound Error not played\nwait 3 frames\n"
            "expect sound OpenDoor played\nexpect sound Tap played ever\nexpect sound Tap played");
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.message,
              "t.kh:7: expected sound Tap played, found played since the last sound check: none "
              "(at 0.08 s of game time)");

    // The runner is new, yet both sounds are listed: "ever" reads the host's log, which outlives a
    // single Run.
    ScriptOutcome wrong = Run("expect sound OpenDoor not played ever");
    EXPECT_EQ(wrong.message,
              "t.kh:1: expected sound OpenDoor not played ever, found played in this run: Tap, "
              "OpenDoor (at 0.00 s of game time)");
    host.hasSoundLog = false;
    EXPECT_EQ(Run("expect sound Tap played ever").message,
              "t.kh:1: expected sound Tap played ever, found no sound log in this run (at 0.00 s "
              "of game time)");
}

TEST_F(Runner, TextsEqualOrContain) {
    host.texts = {"Tap the door", "LEVEL 001"};
    EXPECT_TRUE(Run("expect text \"Tap the door\" shown\nexpect text contains \"001\"").passed);
    // The text is the beginning of one on show, but without "contains" the whole text has to
    // match.
    EXPECT_EQ(Run("expect text \"Tap the\"").message,
              "t.kh:1: expected text \"Tap the\" shown, found texts shown: \"Tap the door\", "
              "\"LEVEL 001\" (at 0.00 s of game time)");
}

TEST_F(Runner, TiltShakeAndKeys) {
    ASSERT_TRUE(Run("tilt left\nwait 1 frame\nshake 3 frames power 2\nwait 1 frame\n"
                    "key press Space\nkey down A\nkey up A")
                    .passed);
    // Setting the tilt and starting the shake use no frames of their own; a key press takes two,
    // down and then up. The count is asserted because the lines below index straight into the
    // frames.
    ASSERT_EQ(host.frames.size(), 1u + 3 + 1 + 2 + 1 + 1);
    EXPECT_EQ(host.frames[0].acceleration, Vec3(-1, 0, 0));
    // Each frame of the shake swings the direction round by the same large angle.
    for (int i = 1; i <= 3; ++i) {
        const Vec3 a = host.frames[static_cast<size_t>(i)].acceleration;
        EXPECT_NEAR(Vec2(a.x, a.y).Length(), 2, 1e-4);
        const float angle = std::atan2(a.y, a.x) * RAD2DEG;
        // atan2 gives angles from -180 to 180 while the expected angle keeps growing with i, so
        // both are brought into one turn before they are compared.
        EXPECT_NEAR(Mathf::Repeat360(angle), Mathf::Repeat360(ScriptRunner::SHAKE_TURN_DEGREES * i),
                    1e-3);
    }
    EXPECT_EQ(host.frames[4].acceleration, Vec3(-1, 0, 0));  // back to the tilt
    EXPECT_EQ(host.frames[5].keysDown, std::vector<KeyCode>{KeyCode::Space});
    EXPECT_EQ(host.frames[6].keysUp, std::vector<KeyCode>{KeyCode::Space});
    EXPECT_EQ(host.frames[7].keysDown, std::vector<KeyCode>{KeyCode::A});
    EXPECT_EQ(host.frames[8].keysUp, std::vector<KeyCode>{KeyCode::A});
    // Releasing a key that is not held is an error of the script, reported before any frame
    // passes.
    EXPECT_EQ(Run("key up B").message, "t.kh:1: key B is not down (at 0.00 s of game time)");
}

TEST_F(Runner, ScreenshotWithoutRendererSaysSo) {
    ASSERT_TRUE(Run("screenshot out/room.png").passed);
    // A missing renderer does not fail the run; the script passes and the output says which line
    // wrote no picture.
    EXPECT_EQ(out.str(), "t.kh:1: screenshot out/room.png not written: no renderer in this run\n");
}
