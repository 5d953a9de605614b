// The device as the game reads it each frame: touches with phases, the mouse, keys, named axes
// and buttons, the accelerometer and the screen. One per scene (scene.System<Input>()).
//
// The platform (the desktop shell, the script driver, a test) feeds events at any time; they are
// queued and take effect at the start of the next frame, so "went down this frame" is exact.
// Every change gets a frame of its own: a key that goes down and up between two frames is down
// for one frame and up in the next, a touch that begins and ends between two frames is Began
// for one frame and Ended in the next; later events wait behind it in order. A mouse move that
// follows a button change waits too, so a click happens where the pointer was when it was made.
// Finger ids are 0 or more (the pointer modules keep negative ids for the mouse buttons).
//
// Screen positions are pixels with the origin at the bottom-left corner and y up.
// Acceleration is in units of gravity, x to the right of the screen, y to its top, z out of the
// screen towards the viewer: a phone held upright in portrait reads (0, -1, 0), lying flat on
// its back (0, 0, -1), turned on its left side (-1, 0, 0). Until told otherwise it reads
// upright.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualAxis.h"

namespace engine {

class Input final : public SceneSystem {
public:
    static constexpr int MOUSE_BUTTON_COUNT = 3;  // 0 left, 1 right, 2 middle

    explicit Input(Scene& scene);

    // --- Reading: the state of the current frame.
    int touchCount() const { return static_cast<int>(_touches.size()); }
    // Touches in the order their fingers went down. Out of range reads a canceled touch
    // (and logs it once): that is a programming error.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return _touches; }
    bool touchSupported() const { return _touchSupported; }
    bool mousePresent() const { return _mousePresent; }

    Vec2 mousePosition() const { return _mousePosition; }
    Vec2 mouseScrollDelta() const { return _scrollDelta; }
    bool GetMouseButtonDown(int button) const;  // went down this frame
    bool GetMouseButton(int button) const;      // is held
    bool GetMouseButtonUp(int button) const;    // went up this frame

    bool GetKeyDown(KeyCode key) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;      // a key or mouse button is held
    bool anyKeyDown() const;  // a key or mouse button went down this frame

    // Named axes: -1..1. Raw is -1, 0 or 1 from the keys; the other one moves towards it at
    // the axis's sensitivity and falls back at its gravity. An unknown name reads 0 (logged).
    float GetAxisRaw(std::string_view axis) const;
    float GetAxis(std::string_view axis) const;
    // Named buttons (an axis is a button too: any of its keys).
    bool GetButtonDown(std::string_view button) const;
    bool GetButton(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    // Adds or replaces a named axis or button. Defaults: "Horizontal" (Left/Right arrows, A/D),
    // "Vertical" (Down/Up arrows, S/W), "Submit" (Return, keypad Enter, Space),
    // "Cancel" (Escape), "Jump" (Space).
    void DefineAxis(VirtualAxis axis);

    Vec3 acceleration() const { return _acceleration; }

    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    float dpi() const { return _dpi; }  // 0 when the device does not say

    // --- Feeding: queued, applied at the start of the next frame.
    void TouchBegan(int fingerId, Vec2 position);
    void TouchMoved(int fingerId, Vec2 position);
    void TouchEnded(int fingerId, Vec2 position);
    void TouchCanceled(int fingerId);
    void MouseMove(Vec2 position);
    void MouseButton(int button, bool down);
    void MouseScroll(Vec2 delta);
    void Key(KeyCode key, bool down);
    void SetAcceleration(Vec3 value);
    // Focus lost: every held key and button goes up and every touch is canceled.
    void ReleaseAll();

    // --- Device description: takes effect at once.
    void SetTouchSupported(bool value) { _touchSupported = value; }
    void SetMousePresent(bool value) { _mousePresent = value; }
    void SetScreen(int width, int height, float dpi);

    // Brings the state to the current frame: applies what was fed since the last frame.
    // Runs once per frame (EarlyUpdate); further calls in the same frame do nothing.
    void Sync();
    void EarlyUpdate() override { Sync(); }
    // Called at the end of each Sync that brings in a new frame, before anything reads it: the
    // recorder of play sees what a touch hits before the game answers it. One observer at a time;
    // an empty one removes it.
    void SetFrameObserver(std::function<void()> observer) { _frameObserver = std::move(observer); }

private:
    enum class EventKind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        MouseMove,
        MouseButton,
        MouseScroll,
        Key,
        Acceleration,
        ReleaseAll
    };
    struct Event {
        EventKind kind;
        int id = 0;  // finger id, mouse button or key code
        bool down = false;
        Vec3 value;  // position, scroll delta or acceleration
    };

    void StartFrame();
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const Event& e);
    bool ApplyReleaseAll();
    void AdvanceAxes(float dt);
    Touch* FindTouch(int fingerId);
    const VirtualAxis* FindAxis(std::string_view name) const;
    static bool AnyOf(const std::vector<KeyCode>& keys, const std::array<bool, KEY_CODE_COUNT>& s);

    long _frame = -1;
    std::deque<Event> _queue;
    std::function<void()> _frameObserver;

    std::vector<Touch> _touches;  // a Began, Ended or Canceled one changed this frame
    bool _touchSupported = false;
    bool _mousePresent = true;

    Vec2 _mousePosition;
    Vec2 _scrollDelta;
    std::array<bool, MOUSE_BUTTON_COUNT> _mouseHeld{}, _mouseDown{}, _mouseUp{};
    bool _mouseButtonChanged = false;  // later moves wait so a press keeps its position

    std::array<bool, KEY_CODE_COUNT> _keyHeld{}, _keyDown{}, _keyUp{};

    std::vector<VirtualAxis> _axes;
    Vec3 _acceleration{0, -1, 0};
    int _screenWidth = 0;
    int _screenHeight = 0;
    float _dpi = 0;
};

}  // namespace engine
