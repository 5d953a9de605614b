// The device state frame by frame: what went down, is held and went up, touch phases, the
// queue that gives every change a frame of its own, axes and buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// A scene with its input system, stepped at a fixed 1/60 s so that axis values depend on the
// number of frames alone.
struct Device {
    Scene scene;
    // Refers into the scene, so scene has to be declared, and thus built, before it.
    Input& input = scene.System<Input>();
    Device() { scene.time().SetFixedStep(1.0f / 60.0f); }
    void Frame() { scene.Tick(1.0f / 60.0f); }
};

// "D" down this frame, "H" held, "U" up this frame, "-" nothing; one letter group per frame.
std::string KeyState(const Input& in) {
    std::string s;
    if (in.GetKeyDown(KeyCode::Space)) s += "D";
    if (in.GetKey(KeyCode::Space)) s += "H";
    if (in.GetKeyUp(KeyCode::Space)) s += "U";
    return s.empty() ? "-" : s;
}
std::string MouseState(const Input& in) {
    std::string s;
    if (in.GetMouseButtonDown(0)) s += "D";
    if (in.GetMouseButton(0)) s += "H";
    if (in.GetMouseButtonUp(0)) s += "U";
    return s.empty() ? "-" : s;
}

// One script of input and the states expected after each frame. An empty mouse list means the
// mouse is not checked.
struct FrameCase {
    const char* what;
    // feed[i] runs before frame i
    std::vector<std::function<void(Input&)>> feed;
    std::vector<std::string> keys, mouse;
};

TEST(DeviceInput, EveryChangeGetsItsOwnFrame) {
    auto key = [](bool down) { return [down](Input& in) { in.Key(KeyCode::Space, down); }; };
    // Both changes arrive before any frame runs, so the queue has to spread them out: the first
    // frame shows the press ("DH", as a key just pressed also counts as held), the second the
    // release ("U").
    auto keyTap = [](Input& in) {
        in.Key(KeyCode::Space, true);
        in.Key(KeyCode::Space, false);
    };
    auto click = [](Input& in) {
        in.MouseButton(0, true);
        in.MouseButton(0, false);
    };
    auto none = [](Input&) {};
    const FrameCase cases[] = {
        {"down, held, up", {key(true), none, key(false), none}, {"DH", "H", "U", "-"}, {}},
        {"key down and up between two frames", {keyTap, none, none}, {"DH", "U", "-"}, {}},
        {"click between two frames", {click, none, none}, {"-", "-", "-"}, {"DH", "U", "-"}},
        {"a change waits for the one before it",
         {[&](Input& in) {
              // Four changes need just three frames. The key goes down in the first; its release
              // and the mouse press are for different buttons and share the second; the mouse
              // release comes in the third.
              keyTap(in);
              click(in);
          },
          none, none, none},
         {"DH", "U", "-", "-"},
         {"-", "DH", "U", "-"}},
        {"key repeat is not a new press", {key(true), key(true), key(false)}, {"DH", "H", "U"}, {}},
        {"focus lost releases what is held",
         {key(true), [](Input& in) { in.ReleaseAll(); }, none},
         {"DH", "U", "-"},
         {}},
    };
    for (const FrameCase& c : cases) {
        // A new device for each case, so no held key or queued change carries over.
        Device d;
        std::vector<std::string> keys, mouse;
        for (const auto& f : c.feed) {
            f(d.input);
            d.Frame();
            keys.push_back(KeyState(d.input));
            mouse.push_back(MouseState(d.input));
        }
        EXPECT_EQ(keys, c.keys) << c.what;
        if (!c.mouse.empty()) {
            EXPECT_EQ(mouse, c.mouse) << c.what;
        }
    }
}

TEST(DeviceInput, TouchPhasesFrameByFrame) {
    Device d;
    // Writes each touch as finger id and phase letter. The letter is picked by the phase's numeric
    // value, so the string must keep the order of the TouchPhase enumerators.
    auto phases = [&] {
        std::string s;
        for (const Touch& t : d.input.touches())
            s += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)];
        return s;
    };
    d.input.TouchBegan(0, {10, 10});
    d.input.TouchMoved(0, {14, 13});  // waits: the press keeps its own position and frame
    d.input.TouchEnded(0, {20, 20});  // waits behind it
    d.input.TouchBegan(1, {50, 50});  // another finger: only waits for its turn
    d.Frame();
    EXPECT_EQ(phases(), "0B");
    EXPECT_EQ(d.input.GetTouch(0).position, (Vec2{10, 10}));
    d.Frame();
    EXPECT_EQ(phases(), "0E1B");  // the move and the end of one frame come together
    EXPECT_EQ(d.input.GetTouch(0).position, (Vec2{20, 20}));
    // Measured from the position in the previous frame, (10, 10), to the end position, so the move
    // to (14, 13) in between does not show up separately.
    EXPECT_EQ(d.input.GetTouch(0).deltaPosition, (Vec2{10, 10}));
    d.Frame();
    // Finger 0 showed its end for one frame and is gone; finger 1 had no new change and turns
    // stationary.
    EXPECT_EQ(phases(), "1S");
    d.input.TouchMoved(1, {52, 50});
    d.Frame();
    EXPECT_EQ(phases(), "1M");
    // GetTouch takes an index into the current list, not a finger id: index 0 is finger 1 here.
    // The delta is 52 - 50 = 2.
    EXPECT_EQ(d.input.GetTouch(0).deltaPosition, (Vec2{2, 0}));
    d.input.TouchCanceled(1);
    d.Frame();
    EXPECT_EQ(phases(), "1C");
    d.Frame();
    // A canceled touch, like an ended one, stays for a single frame.
    EXPECT_EQ(d.input.touchCount(), 0);
}

TEST(DeviceInput, MousePressKeepsItsPosition) {
    Device d;
    d.input.MouseMove({10, 10});
    d.input.MouseButton(0, true);
    // Comes after the press, so it waits for the next frame, and the scroll behind it waits too.
    // Otherwise the click would be read at (50, 60), a place where it did not happen.
    d.input.MouseMove({50, 60});
    d.input.MouseScroll({0, 1});
    d.Frame();
    EXPECT_TRUE(d.input.GetMouseButtonDown(0));
    EXPECT_EQ(d.input.mousePosition(), (Vec2{10, 10}));
    EXPECT_EQ(d.input.mouseScrollDelta(), (Vec2{}));
    d.Frame();
    EXPECT_EQ(d.input.mousePosition(), (Vec2{50, 60}));
    EXPECT_EQ(d.input.mouseScrollDelta(), (Vec2{0, 1}));
    d.Frame();
    // Scroll is a change per frame, not a position, so it falls back to zero without new input.
    EXPECT_EQ(d.input.mouseScrollDelta(), (Vec2{}));
}

TEST(DeviceInput, AxesAndButtons) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
        bool submit, cancel;
    };
    using K = KeyCode;
    // Opposite keys cancel out: A and D give -1 + 1 = 0, and W with DownArrow shows that letters
    // and arrows feed the same axis. Return and Space both submit.
    for (const Case& c :
         {Case{{K::RightArrow}, 1, 0, false, false}, Case{{K::A}, -1, 0, false, false},
          Case{{K::A, K::D}, 0, 0, false, false}, Case{{K::W, K::DownArrow}, 0, 0, false, false},
          Case{{K::UpArrow, K::Return}, 0, 1, true, false}, Case{{K::Space}, 0, 0, true, false},
          Case{{K::Escape, K::S}, 0, -1, false, true}}) {
        Device d;
        // Presses of different keys can share a frame, so one Frame() is enough to see the whole
        // combination.
        for (K k : c.held) d.input.Key(k, true);
        d.Frame();
        EXPECT_EQ(d.input.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(d.input.GetAxisRaw("Vertical"), c.vertical);
        EXPECT_EQ(d.input.GetButtonDown("Submit"), c.submit);
        EXPECT_EQ(d.input.GetButtonDown("Cancel"), c.cancel);
        EXPECT_EQ(d.input.GetButton("Submit"), c.submit);
    }
}

TEST(DeviceInput, SmoothedAxisFollowsTheKeys) {
    Device d;
    d.input.Key(KeyCode::RightArrow, true);
    d.Frame();
    EXPECT_NEAR(d.input.GetAxis("Horizontal"), 3.0f / 60, 1e-5);  // sensitivity 3 per second
    // At 0.05 a frame the axis is full after 20 frames; the extra ones check that it stops at 1.
    for (int i = 0; i < 30; ++i) d.Frame();
    EXPECT_FLOAT_EQ(d.input.GetAxis("Horizontal"), 1);
    d.input.Key(KeyCode::RightArrow, false);
    d.input.Key(KeyCode::LeftArrow, true);
    d.Frame();  // snap: the opposite direction starts from zero
    EXPECT_NEAR(d.input.GetAxis("Horizontal"), -3.0f / 60, 1e-5);
    d.input.Key(KeyCode::LeftArrow, false);
    for (int i = 0; i < 3; ++i) d.Frame();  // gravity brings it back
    // From -0.05 the axis must stop at zero and not swing to the other side.
    EXPECT_FLOAT_EQ(d.input.GetAxis("Horizontal"), 0);
}

TEST(DeviceInput, UnknownNamesAndIndicesAreReported) {
    Device d;
    std::vector<std::string> warnings;
    // SetSink returns the sink it replaces. The old one is put back before the ASSERT, which can
    // leave the function early and would otherwise keep a sink that points at the local list.
    auto old = Log::SetSink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    EXPECT_EQ(d.input.GetAxis("Horizontel"), 0);
    EXPECT_FALSE(d.input.GetButtonDown("Fire9"));
    // An index out of range gives a canceled touch, so the caller can still read the result.
    EXPECT_EQ(d.input.GetTouch(4).phase, TouchPhase::Canceled);
    d.input.TouchMoved(7, {1, 1});  // a finger that never went down
    d.Frame();
    Log::SetSink(old);
    // One warning for each of the four wrong uses above; the ASSERT also protects the indexing
    // below.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("Horizontel"), std::string::npos);
    EXPECT_NE(warnings[1].find("Fire9"), std::string::npos);
    EXPECT_EQ(d.input.touchCount(), 0);
}

TEST(DeviceInput, KeyNames) {
    // A lower-case name is accepted, while KeyCodeName gives the spelling of the enumerator.
    EXPECT_EQ(KeyCodeFromName("return"), KeyCode::Return);
    EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
    EXPECT_EQ(KeyCodeName(KeyCode::LeftArrow), "LeftArrow");
    EXPECT_FALSE(KeyCodeFromName("Hyper").has_value());
    // Needs the codes to run from 0 without gaps and each name to be unique: two codes sharing one
    // would read back as the same key and fail.
    for (int i = 0; i < KEY_CODE_COUNT; ++i)
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(static_cast<KeyCode>(i))), static_cast<KeyCode>(i));
}

TEST(DeviceInput, AccelerationAndScreen) {
    Device d;
    EXPECT_EQ(d.input.acceleration(), (Vec3{0, -1, 0}));  // upright until told otherwise
    d.input.SetAcceleration({-0.9f, -0.3f, 0});
    EXPECT_EQ(d.input.acceleration(), (Vec3{0, -1, 0}));  // from the next frame on
    d.Frame();
    EXPECT_EQ(d.input.acceleration(), (Vec3{-0.9f, -0.3f, 0}));
    d.input.SetScreen(720, 1280, 420);
    // Screen values apply at once, with no frame in between, unlike the acceleration.
    EXPECT_EQ(d.input.screenWidth(), 720);
    EXPECT_EQ(d.input.dpi(), 420);
}

}  // namespace

TEST(DeviceInput, TheFrameObserverSeesEachNewFrameOnceBeforeItIsRead) {
    Device d;
    std::vector<std::string> seen;
    // Notes the touch count, with a "B" if the first touch has just begun, which shows that the
    // observer already sees the new frame's state.
    d.input.SetFrameObserver([&] {
        std::string s = std::to_string(d.input.touchCount());
        if (d.input.touchCount() > 0 && d.input.GetTouch(0).phase == TouchPhase::Began) s += "B";
        seen.push_back(s);
    });
    d.input.TouchBegan(0, {10, 10});
    d.Frame();
    d.input.Sync();  // again in the same frame: nothing new
    d.Frame();
    // An empty function removes the observer, so the third frame adds no entry.
    d.input.SetFrameObserver({});
    d.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"1B", "1"}));
}
