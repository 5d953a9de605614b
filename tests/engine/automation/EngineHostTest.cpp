// The engine host: scripts reach the real Input device through the main camera, touch objects at
// their shapes, and read texts, sounds and the store from the real modules.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/automation/EngineScriptHost.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {
// Writes down what the game reads from the device every frame.
class DeviceProbe : public Behaviour {
    KH_COMPONENT(DeviceProbe, Behaviour)
public:
    std::vector<std::string> frames;

protected:
    // Builds one entry per frame, such as "0:B(520,800) a0": the touches with finger, phase letter
    // and position, then the key changes, then the tilt. The tilt is written unconditionally, so a
    // frame without input still leaves an entry.
    void Update() override {
        const Input& input = scene().System<Input>();
        std::ostringstream o;
        // The letter is picked by the numeric value of the phase, so the string has to follow the
        // order of the enum.
        for (const Touch& t : input.touches())
            o << t.fingerId << ':' << "BMSEC"[static_cast<int>(t.phase)] << '(' << t.position.x
              << ',' << t.position.y << ") ";
        if (input.GetKeyDown(KeyCode::Space)) o << "Space down ";
        if (input.GetKeyUp(KeyCode::Space)) o << "Space up ";
        o << "a" << input.acceleration().x;
        frames.push_back(o.str());
    }
};
KH_REGISTER(DeviceProbe) {}

class EngineHost : public ::testing::Test {
protected:
    Scene scene;
    // Declared after the scene because members are built in declaration order and the host is
    // built from the scene.
    EngineScriptHost host{scene};
    DeviceProbe* probe = nullptr;
    std::ostringstream out;

    // At 160 px per unit the 1280 px of height show 8 world units, and world (0, 0) lies at pixel
    // (360, 640). The pixel positions expected in the tests rest on this.
    void SetUp() override {
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetPixelSize(720, 1280);  // 160 px per world unit
        probe = scene.CreateObject("Probe")->AddComponent<DeviceProbe>();
    }
    // A new runner plays each text, while the scene, the host and `out` carry over between the
    // calls of one test. EXPECT is used because ASSERT needs a function returning void;
    // errors.front() is evaluated only when the check fails, so an empty list does no harm.
    ScriptOutcome Run(const std::string& text) {
        ScriptParseResult parsed = ScriptParser::Parse(text, "host.kh");
        EXPECT_TRUE(parsed.ok()) << parsed.errors.front();
        return ScriptRunner(host, out).Run(parsed.script);
    }
};
}  // namespace

TEST_F(EngineHost, GesturesArriveAtTheInputDeviceThroughTheCamera) {
    scene.CreateObject("Lamp")->transform()->SetPosition({1, 1, 0});
    // The lamp at world (1, 1) maps to pixel (360 + 160, 640 + 160) = (520, 800). The tap and the
    // key press take two frames each; the tilt takes none of its own and shows as a1 from the next
    // frame on.
    ScriptOutcome r = Run("tap /Lamp\ntilt right\nkey press Space");
    ASSERT_TRUE(r.passed) << r.message;
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"0:B(520,800) a0", "0:E(520,800) a0",
                                                       "Space down a1", "Space up a1"}));
}

TEST_F(EngineHost, ObjectsAreTouchedAtTheCentreOfTheirShape) {
    GameObject* crate = scene.CreateObject("Crate");
    crate->transform()->SetPosition({-1, 0, 0});
    auto* box = crate->AddComponent<BoxCollider2D>();
    // The offset puts the centre of the shape at (-1, 1) while the object stays at (-1, 0), so the
    // two possible answers can be told apart.
    box->offset = {0, 1};
    box->size = {1, 1};
    // An object whose collider sits on a child is touched there too.
    GameObject* shelf = scene.CreateObject("Shelf");
    GameObject* board = scene.CreateObject("Board", shelf->transform());
    board->transform()->SetPosition({1, -1, 0});
    board->AddComponent<BoxCollider2D>();
    GameObject* bare = scene.CreateObject("Bare");
    bare->transform()->SetPosition({0.5f, 0.5f, 0});
    scene.Tick(0);  // colliders enter the physics world

    EXPECT_EQ(host.TouchPoint(*crate).xy(), Vec2(-1, 1));
    EXPECT_EQ(host.TouchPoint(*shelf).xy(), Vec2(1, -1));
    EXPECT_EQ(host.TouchPoint(*bare).xy(), Vec2(0.5f, 0.5f));
    // A disabled collider no longer counts: the point falls back to the object's position, and no
    // further Tick is needed for that.
    box->SetEnabled(false);
    EXPECT_EQ(host.TouchPoint(*crate).xy(), Vec2(-1, 0));

    EXPECT_EQ(host.WorldToScreen({-1, 1, 0}), Vec2(200, 800));
    EXPECT_EQ(host.ScreenSize(), Vec2(720, 1280));
}

TEST_F(EngineHost, InterfaceElementsAreTouchedAtTheirRectangle) {
    GameObject* ui = scene.CreateObject("Interface");
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>();
    GameObject* button = scene.CreateObject("Play", ui->transform());
    auto* rt = button->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 100});
    // With the pivot in the lower left corner the element's own position is that corner, (1, -3),
    // so only the centre of the rectangle gives (2, -2.5).
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({100, -300});
    auto* label = button->AddComponent<Text>();
    label->text = "Play";
    // No frame is played in this test, so the layout has to be computed by hand before the
    // rectangle is read.
    scene.System<UiSystem>().RebuildLayout();
    // 100 canvas units per world unit: the box spans (1, -3)..(3, -2).
    const Vec3 p = host.TouchPoint(*button);
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, -2.5, 1e-4);
}

TEST_F(EngineHost, TextsShownAreActiveEnabledAndNotEmpty) {
    scene.CreateObject("Caption")->AddComponent<TextLabel>()->text = "LEVEL 001";
    GameObject* ui = scene.CreateObject("Interface");
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>();
    GameObject* hint = scene.CreateObject("Hint", ui->transform());
    hint->AddComponent<RectTransform>();
    hint->AddComponent<Text>()->text = "Tap the door";
    GameObject* hidden = scene.CreateObject("Hidden", ui->transform());
    hidden->AddComponent<RectTransform>();
    hidden->AddComponent<Text>()->text = "Secret";
    hidden->SetActive(false);
    scene.CreateObject("Empty")->AddComponent<TextLabel>();

    EXPECT_TRUE(Run("expect text \"Tap the door\"\nexpect text contains \"001\"").passed);
    // The message lists everything that counts as shown: the inactive "Secret" and the label
    // without text are absent, and the interface text comes before the caption although the
    // caption was created first.
    EXPECT_EQ(Run("expect text \"Secret\"").message,
              "host.kh:1: expected text \"Secret\" shown, found texts shown: \"Tap the door\", "
              "\"LEVEL 001\" (at 0.00 s of game time)");
}

TEST_F(EngineHost, SoundsComeFromTheAudioLog) {
    GameObject* speaker = scene.CreateObject("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    // Scripts name this clip OpenDoor, without the folder and the extension of its path.
    source->SetClip(std::make_shared<AudioClip>("Sounds/OpenDoor.wav", 48000, 1, 48000));
    ASSERT_TRUE(Run("expect sound OpenDoor not played ever").passed);
    scene.Tick(0);
    source->Play();  // before the script starts: "ever", but not "since the last check"
    ScriptOutcome r = Run("expect sound OpenDoor played ever\nexpect sound OpenDoor not played");
    EXPECT_TRUE(r.passed) << r.message;
}

TEST_F(EngineHost, LevelAndScreenshotComeFromTheGameAndTheShell) {
    // With no level query set, a level condition fails instead of being skipped.
    EXPECT_FALSE(Run("expect level 1").passed);
    host.SetLevelQuery([] { return std::optional<int>(7); });
    EXPECT_TRUE(Run("expect level 7").passed);

    // Without a hook the script still passes; the missing picture is only reported in the output.
    ASSERT_TRUE(Run("screenshot a.png").passed);
    host.SetScreenshotHook([](const std::string& path) {
        // The second value is a reason that is printed only when the first is false: b.png reports
        // "written" although the same reason comes back with it.
        return ScriptScreenshotResult{path == "b.png", "only b.png"};
    });
    ASSERT_TRUE(Run("screenshot b.png\nscreenshot c.png").passed);
    // `out` holds the messages of both screenshot runs, so the line number starts again at 1 for
    // the second one.
    EXPECT_EQ(out.str(),
              "host.kh:1: screenshot a.png not written: no renderer in this run\n"
              "host.kh:1: screenshot b.png written\n"
              "host.kh:2: screenshot c.png not written: only b.png\n");
}
