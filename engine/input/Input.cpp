/*
 * Queues device events as they arrive and replays them into per-frame state. Sync does the work
 * once per frame: it clears last frame's edges, applies queued events until one has to wait, moves
 * the axes and then calls the observer. The held arrays persist between frames, while the down and
 * up arrays live for one frame. The feeding methods reject bad button and key numbers, so Apply
 * can index the arrays without checking again. The axis and button queries all derive from the key
 * arrays.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Steps towards the target without overshooting: from 0.9 towards 1 with a step of 0.3 the result
// is exactly 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

VirtualAxis Axis(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive) {
    VirtualAxis a;
    a.name = std::move(name);
    a.negativeKeys = std::move(negative);
    a.positiveKeys = std::move(positive);
    return a;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::MOUSE_BUTTON_COUNT;
}
// Code 0 is excluded, so the "None" key can be neither fed nor read as held.
bool ValidKey(KeyCode key) {
    return static_cast<int>(key) > 0 && static_cast<int>(key) < KEY_CODE_COUNT;
}
size_t Index(int i) {
    return static_cast<size_t>(i);
}
size_t Index(KeyCode k) {
    return static_cast<size_t>(k);
}
}  // namespace

Input::Input(Scene& scene) : SceneSystem(scene) {
    using K = KeyCode;
    _axes.push_back(Axis("Horizontal", {K::LeftArrow, K::A}, {K::RightArrow, K::D}));
    _axes.push_back(Axis("Vertical", {K::DownArrow, K::S}, {K::UpArrow, K::W}));
    _axes.push_back(Axis("Submit", {}, {K::Return, K::KeypadEnter, K::Space}));
    _axes.push_back(Axis("Cancel", {}, {K::Escape}));
    _axes.push_back(Axis("Jump", {}, {K::Space}));
}

// --- Reading

const Touch& Input::GetTouch(int index) const {
    if (index >= 0 && index < touchCount()) return _touches[Index(index)];
    // Static because a reference to it is returned. Its finger id -1 can't match a real touch,
    // since TouchBegan refuses negative ids.
    static const Touch none{-1, {}, {}, TouchPhase::Canceled};
    Log::WarningOnce("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                     std::to_string(touchCount()) + " touches)");
    return none;
}

bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && _mouseDown[Index(button)];
}
bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && _mouseHeld[Index(button)];
}
bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && _mouseUp[Index(button)];
}

bool Input::GetKeyDown(KeyCode key) const {
    return ValidKey(key) && _keyDown[Index(key)];
}
bool Input::GetKey(KeyCode key) const {
    return ValidKey(key) && _keyHeld[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) const {
    return ValidKey(key) && _keyUp[Index(key)];
}

bool Input::anyKey() const {
    return std::any_of(_keyHeld.begin(), _keyHeld.end(), [](bool b) { return b; }) ||
           std::any_of(_mouseHeld.begin(), _mouseHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() const {
    return std::any_of(_keyDown.begin(), _keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(_mouseDown.begin(), _mouseDown.end(), [](bool b) { return b; });
}

// Callers must handle null. The pointer is into _axes, so a later DefineAxis that adds an entry
// may invalidate it.
const VirtualAxis* Input::FindAxis(std::string_view name) const {
    for (const VirtualAxis& a : _axes)
        if (a.name == name) return &a;
    Log::WarningOnce("Input: no axis or button named \"" + std::string(name) + "\"");
    return nullptr;
}

// Invalid codes in an axis's key lists are skipped here, because DefineAxis stores the lists
// unchecked.
bool Input::AnyOf(const std::vector<KeyCode>& keys, const std::array<bool, KEY_CODE_COUNT>& s) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](KeyCode k) { return ValidKey(k) && s[Index(k)]; });
}

float Input::GetAxisRaw(std::string_view axis) const {
    const VirtualAxis* a = FindAxis(axis);
    if (!a) return 0;
    // Opposite keys held together cancel out: 1 - 1 = 0.
    return (AnyOf(a->positiveKeys, _keyHeld) ? 1.0f : 0.0f) -
           (AnyOf(a->negativeKeys, _keyHeld) ? 1.0f : 0.0f);
}

float Input::GetAxis(std::string_view axis) const {
    const VirtualAxis* a = FindAxis(axis);
    return a ? a->value : 0.0f;
}

bool Input::GetButtonDown(std::string_view button) const {
    const VirtualAxis* a = FindAxis(button);
    return a && (AnyOf(a->positiveKeys, _keyDown) || AnyOf(a->negativeKeys, _keyDown));
}
bool Input::GetButton(std::string_view button) const {
    const VirtualAxis* a = FindAxis(button);
    return a && (AnyOf(a->positiveKeys, _keyHeld) || AnyOf(a->negativeKeys, _keyHeld));
}
bool Input::GetButtonUp(std::string_view button) const {
    const VirtualAxis* a = FindAxis(button);
    return a && (AnyOf(a->positiveKeys, _keyUp) || AnyOf(a->negativeKeys, _keyUp));
}

void Input::DefineAxis(VirtualAxis axis) {
    for (VirtualAxis& a : _axes)
        if (a.name == axis.name) {
            // Replaces the whole entry, including its current smoothed value, and keeps names
            // unique so FindAxis has one match.
            a = std::move(axis);
            return;
        }
    _axes.push_back(std::move(axis));
}

void Input::SetScreen(int width, int height, float dpi) {
    _screenWidth = std::max(0, width);
    _screenHeight = std::max(0, height);
    // A zero, negative or NaN density becomes 0, the value for unknown.
    _dpi = dpi > 0 ? dpi : 0;
}

// --- Feeding

void Input::TouchBegan(int fingerId, Vec2 p) {
    if (fingerId < 0) {
        Log::WarningOnce("Input.TouchBegan: finger id " + std::to_string(fingerId) +
                         " is negative; finger ids are 0 or more");
        return;
    }
    _queue.push_back({EventKind::TouchBegan, fingerId, false, p});
}
void Input::TouchMoved(int fingerId, Vec2 p) {
    _queue.push_back({EventKind::TouchMoved, fingerId, false, p});
}
void Input::TouchEnded(int fingerId, Vec2 p) {
    _queue.push_back({EventKind::TouchEnded, fingerId, false, p});
}
void Input::TouchCanceled(int fingerId) {
    _queue.push_back({EventKind::TouchCanceled, fingerId, false, {}});
}
void Input::MouseMove(Vec2 p) {
    _queue.push_back({EventKind::MouseMove, 0, false, p});
}
void Input::MouseButton(int button, bool down) {
    if (!ValidButton(button)) {
        Log::WarningOnce("Input.MouseButton: no mouse button " + std::to_string(button));
        return;
    }
    _queue.push_back({EventKind::MouseButton, button, down, {}});
}
void Input::MouseScroll(Vec2 delta) {
    _queue.push_back({EventKind::MouseScroll, 0, false, delta});
}
void Input::Key(KeyCode key, bool down) {
    // Dropped without a log, unlike a bad mouse button.
    if (!ValidKey(key)) return;
    _queue.push_back({EventKind::Key, static_cast<int>(key), down, {}});
}
void Input::SetAcceleration(Vec3 value) {
    _queue.push_back({EventKind::Acceleration, 0, false, value});
}
void Input::ReleaseAll() {
    // Goes through the queue like the rest, so input fed before it still takes effect first.
    _queue.push_back({EventKind::ReleaseAll, 0, false, {}});
}

// --- Frames

void Input::Sync() {
    // The guard lets any reader call Sync early in a frame without clearing that frame's edges a
    // second time.
    const long frame = scene().time().frameCount();
    if (frame == _frame) return;
    _frame = frame;
    // Edges must be cleared before the queue is applied, or this frame's presses would be lost.
    // The loop stops at the first event Apply refuses and leaves it at the front, so even
    // unrelated events behind it wait. For key down, key up, mouse move, the first frame takes
    // only the press and the next takes the other two.
    StartFrame();
    while (!_queue.empty() && Apply(_queue.front())) _queue.pop_front();
    // Runs after the events so the axes respond to this frame's keys. Unscaled time keeps them
    // moving when the game's time scale is zero.
    AdvanceAxes(scene().time().unscaledDeltaTime());
    if (_frameObserver) _frameObserver();
}

void Input::StartFrame() {
    // Finished touches stay readable for the frame in which they finished and are removed here, at
    // the start of the next.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    _mouseButtonChanged = false;
    _keyDown.fill(false);
    _keyUp.fill(false);
    _scrollDelta = {};
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::TouchBegan: {
            Touch* t = FindTouch(e.id);
            // A touch that is Stationary or Moved here is an older one still held under the same
            // id.
            if (t && t->phase != TouchPhase::Stationary && t->phase != TouchPhase::Moved)
                return false;  // that finger began or ended this frame already
            if (t) {
                // The device never told us this finger went up: it ends now, the new one
                // begins next frame.
                t->phase = TouchPhase::Canceled;
                return false;
            }
            _touches.push_back({e.id, e.value.xy(), {}, TouchPhase::Began});
            return true;
        }
        case EventKind::TouchMoved:
        case EventKind::TouchEnded:
        case EventKind::TouchCanceled: {
            Touch* t = FindTouch(e.id);
            // Returns true to discard the event; returning false would leave it at the front and
            // block the queue for good.
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
                Log::WarningOnce("Input: touch event for finger " + std::to_string(e.id) +
                                 " that is not down");
                return true;
            }
            if (t->phase == TouchPhase::Began) return false;  // a press keeps its own frame
            if (e.kind != EventKind::TouchCanceled) {
                // Must precede the position update. Several moves in one frame add up: x going 10,
                // 14, 20 gives 4 + 6 = 10. A cancel carries no position, so the touch keeps its
                // last one.
                t->deltaPosition += e.value.xy() - t->position;
                t->position = e.value.xy();
            }
            // A later event in the same frame overrides Moved, so a move followed by an end reads
            // as Ended with the full delta.
            if (e.kind == EventKind::TouchMoved)
                t->phase = TouchPhase::Moved;
            else if (e.kind == EventKind::TouchEnded)
                t->phase = TouchPhase::Ended;
            else
                t->phase = TouchPhase::Canceled;
            return true;
        }
        case EventKind::MouseMove:
            // Moves queued before the button change have already been applied.
            if (_mouseButtonChanged) return false;
            _mousePosition = e.value.xy();
            return true;
        case EventKind::MouseButton: {
            const size_t b = Index(e.id);
            // No change of state, so it is consumed without producing an edge.
            if (_mouseHeld[b] == e.down) return true;
            // Only a second change of the same button waits; different buttons can change in one
            // frame.
            if (_mouseDown[b] || _mouseUp[b]) return false;
            _mouseHeld[b] = e.down;
            (e.down ? _mouseDown : _mouseUp)[b] = true;
            _mouseButtonChanged = true;
            return true;
        }
        case EventKind::MouseScroll:
            // Scroll events within a frame add up, and StartFrame resets the sum.
            _scrollDelta += e.value.xy();
            return true;
        case EventKind::Key: {
            const size_t k = Index(e.id);
            if (_keyHeld[k] == e.down) return true;  // auto-repeat or a duplicate
            // A second change of the same key waits, so its down and up edges never share a frame.
            if (_keyDown[k] || _keyUp[k]) return false;
            _keyHeld[k] = e.down;
            (e.down ? _keyDown : _keyUp)[k] = true;
            return true;
        }
        case EventKind::Acceleration:
            _acceleration = e.value;
            return true;
        case EventKind::ReleaseAll:
            return ApplyReleaseAll();
    }
    return true;
}

// Works in two passes: the first only checks, the second changes state. If anything was pressed
// this frame, the whole release waits, so that press is seen as held for a frame and nothing is
// released halfway.
bool Input::ApplyReleaseAll() {
    for (size_t k = 0; k < _keyHeld.size(); ++k)
        if (_keyHeld[k] && _keyDown[k]) return false;
    for (size_t b = 0; b < _mouseHeld.size(); ++b)
        if (_mouseHeld[b] && _mouseDown[b]) return false;
    for (const Touch& t : _touches)
        if (t.phase == TouchPhase::Began) return false;
    for (size_t k = 0; k < _keyHeld.size(); ++k)
        if (_keyHeld[k]) {
            _keyHeld[k] = false;
            _keyUp[k] = true;
        }
    for (size_t b = 0; b < _mouseHeld.size(); ++b)
        if (_mouseHeld[b]) {
            _mouseHeld[b] = false;
            _mouseUp[b] = true;
            // Makes mouse moves queued after the release wait for the next frame, as an ordinary
            // button change does.
            _mouseButtonChanged = true;
        }
    // A touch that already ended this frame keeps Ended, so a completed tap isn't turned into a
    // cancel.
    for (Touch& t : _touches)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    return true;
}

// Moves each smoothed value towards its raw one, by sensitivity while a direction is held and by
// gravity when none is. At sensitivity 3 and dt 0.1, a held key takes the value from 0 to 0.3,
// then 0.6.
void Input::AdvanceAxes(float dt) {
    for (VirtualAxis& a : _axes) {
        const float target = (AnyOf(a.positiveKeys, _keyHeld) ? 1.0f : 0.0f) -
                             (AnyOf(a.negativeKeys, _keyHeld) ? 1.0f : 0.0f);
        // With snap, reversing restarts from 0 rather than travelling back through it: at 0.8 with
        // target -1 and a step of 0.3, the result is -0.3 instead of 0.5.
        if (a.snap && target != 0 && a.value != 0 && (target > 0) != (a.value > 0)) a.value = 0;
        a.value = MoveTowards(a.value, target, (target != 0 ? a.sensitivity : a.gravity) * dt);
    }
}

}  // namespace engine
