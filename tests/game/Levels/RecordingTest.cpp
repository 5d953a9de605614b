// Play recorded as a script on the real game: a script drives a room while the recorder reads
// what the device gave the game; the recording names the touched objects by path (or the point
// when a path would not land there), holds the tilts, shakes, keys and fingers, and replayed in
// a fresh world it reaches the same store.
#include <gtest/gtest.h>

#include <sstream>

#include "RoomsWorld.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRecorder.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/ScriptTouchPoint.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace roomstest;

namespace {

// The world's host, with the recorder reading every frame it steps.
class RecordingHost final : public engine::EngineScriptHost {
public:
    RecordingHost(RoomsWorld& w)
        : EngineScriptHost(w.scene, &w.prefs()), recorder(w.scene, &w.prefs()) {
        SetLevelQuery([] { return GameManager::CurrentLevelId(); });
    }
    void Step() override {
        EngineScriptHost::Step();
        recorder.AfterFrame();
    }
    engine::ScriptRecorder recorder;
};

std::string Play(engine::ScriptHost& host, const std::string& script, const std::string& file) {
    engine::ScriptParseResult parsed = engine::ScriptParser::Parse(script, file);
    if (!parsed.ok()) return parsed.errors.front();
    std::ostringstream out;
    engine::ScriptOutcome r = engine::ScriptRunner(host, out).Run(parsed.script);
    return r.passed ? std::string() : r.message;
}

struct Case {
    const char* name;
    int room;
    const char* play;                  // the script that drives the room
    std::vector<const char*> written;  // lines the recording must hold, in this order
};

class Recording : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(Recording, WritesThePlayAsAScriptThatReplaysToTheSameStore) {
    const Case& c = GetParam();
    std::string recorded;
    {
        RoomsWorld w(RoomsWorld::PlayerAt(c.room));
        ASSERT_TRUE(w.Enter(c.room));
        RecordingHost host(w);
        ASSERT_EQ(Play(host, c.play, "play.kh"), "");
        recorded = host.recorder.Text(true);
    }
    size_t at = 0;
    for (const char* line : c.written) {
        const size_t found = recorded.find("\n" + std::string(line), at);
        ASSERT_NE(found, std::string::npos) << "no '" << line << "' (in order) in:\n" << recorded;
        at = found + 1;
    }
    RoomsWorld again(RoomsWorld::PlayerAt(c.room));
    ASSERT_TRUE(again.Enter(c.room));
    EXPECT_EQ(again.Play(recorded), "") << recorded;
    EXPECT_EQ(again.prefs().GetInt(GameManager::LevelStateKey(c.room)), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Recording,
    testing::Values(
        Case{"TapsByPath",
             1,
             "tap /Interface/Tutorial/Content/ContinueButton\nwait 0.7\n"
             "tap /Interface/Tutorial/Content/ContinueButton\nwait 0.4\n"
             "tap /SceneHolder/Level001/BellButton\nwait until key LEVEL001_STATE == 2 timeout 2",
             {"expect key LEVEL001_STATE == 1", "tap /Interface/Tutorial/Content/ContinueButton",
              "wait 0.7", "tap /SceneHolder/Level001/BellButton", "wait 1",
              "expect key LEVEL001_STATE == 2", "expect level 1"}},
        // The key flies into the inventory as it is pressed, and is still written by the path
        // it had; a finger that slides in coarse steps is written step by step; a touch where
        // nothing is (the door no longer takes touches once the key has opened it) is a point.
        Case{"ItemsDragsAndSlides",
             2,
             "tap /Interface/Tutorial/Content/ContinueButton\nwait 0.7\n"
             "tap /Interface/Tutorial/Content/ContinueButton\nwait 0.4\n"
             "hold /SceneHolder/Level002/Key 0.25\nwait 0.6\n"
             "double-tap /Interface/Inventory/Bar/Cell0\nwait 0.5\n"
             "tap /Interface/Inventory/Bar/Cell0\n"
             "drag /SceneHolder/Level002/Door to (0.5, 0.5) duration 0.3\n"
             "press (0, 2.5)\nmove to (0.5, 2) duration 0.2 steps 2\nrelease\n"
             "tap /SceneHolder/Level002/Door\nwait until key LEVEL002_STATE == 2 timeout 2",
             {"hold /SceneHolder/Level002/Key 0.25", "tap /Interface/Inventory/Bar/Cell0",
              "wait 4 frames", "tap /Interface/Inventory/Bar/Cell0",
              "drag /SceneHolder/Level002/Door to (0.5000, 0.5000) duration 0.3", "press (",
              "wait 5 frames", "move to (0.2500, 2.2500) duration 1 frame", "wait 5 frames",
              "move to (0.5000, 2.0000) duration 1 frame", "release", "tap (0.0000, 1.0000)",
              "expect key LEVEL002_STATE == 2"}},
        Case{"ShakesAndKeys",
             4,
             "tap /Interface/Tutorial/Content/ContinueButton\nwait 0.4\n"
             "key down Return\nwait 3 frames\nkey up Return\ntilt left\nwait 0.2\n"
             "shake 1.5 power 1.5\ntilt upright\nwait 0.5\n"
             "tap /SceneHolder/Level004/BoxOpened/Key\nwait 0.6\n"
             "tap /Interface/Inventory/Bar/Cell0\ntap /SceneHolder/Level004/Door\n"
             "wait until key LEVEL004_STATE == 2 timeout 2",
             {"key down Return", "wait 3 frames", "key up Return", "tilt left", "wait 0.2",
              "shake 90 frames power 1.50", "tilt upright", "tap /Interface/Inventory/Bar/Cell0",
              "tap /SceneHolder/Level004/Door"}},
        Case{"TwoFingers",
             7,
             "tap /Interface/Tutorial/Content/ContinueButton\nwait 0.4\n"
             "press /SceneHolder/Level007/ButtonLeft\npress /SceneHolder/Level007/ButtonRight\n"
             "wait 3.4\nrelease finger 1\nwait 2 frames\nrelease finger 0\n"
             "wait until key LEVEL007_STATE == 2 timeout 2",
             {"press /SceneHolder/Level007/ButtonLeft",
              "hold /SceneHolder/Level007/ButtonRight 3.42", "wait 2 frames", "release\n",
              "expect key LEVEL007_STATE == 2"}}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// A window's play: the mouse as the finger, frames of a thirtieth of a second placed by their
// time among the replay's sixtieths.
TEST(Recording, MousePlayInAWindowAtThirtyFramesASecondReplays) {
    std::string recorded;
    {
        RoomsWorld w(RoomsWorld::PlayerAt(1));
        ASSERT_TRUE(w.Enter(1));
        engine::Scene& scene = w.scene;
        scene.time().SetFixedStep(0);  // as a window runs
        engine::ScriptRecorder recorder(scene, &w.prefs());
        engine::Input& input = scene.System<engine::Input>();
        auto frame = [&](int n = 1) {
            for (int i = 0; i < n; ++i) {
                scene.Tick(1.0f / 30.0f);
                recorder.AfterFrame();
            }
        };
        auto click = [&](const std::string& path) {
            engine::GameObject* o = w.Find(path);
            ASSERT_TRUE(o && o->activeInHierarchy()) << path;
            const engine::Vec3 at =
                engine::Camera::main(scene)->WorldToScreenPoint(engine::ScriptTouchPoint(*o));
            input.MouseMove(at.xy() + engine::Vec2{3, -2});  // a hand is never at the centre
            input.MouseButton(0, true);
            frame();
            input.MouseButton(0, false);
            frame();
        };
        click("/Interface/Tutorial/Content/ContinueButton");
        frame(21);
        click("/Interface/Tutorial/Content/ContinueButton");
        frame(12);
        click("/SceneHolder/Level001/BellButton");
        frame(60);
        ASSERT_EQ(w.prefs().GetInt(GameManager::LevelStateKey(1)), 2);
        recorded = recorder.Text(true);
    }
    for (const char* line :
         {"hold /Interface/Tutorial/Content/ContinueButton 2 frames\nwait 0.72\n",
          "hold /SceneHolder/Level001/BellButton 2 frames\nwait 2\n",
          "expect key LEVEL001_STATE == 2\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in:\n" << recorded;
    RoomsWorld again(RoomsWorld::PlayerAt(1));
    ASSERT_TRUE(again.Enter(1));
    EXPECT_EQ(again.Play(recorded), "") << recorded;
}
