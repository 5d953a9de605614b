/*
 * Turns live input into a play script that repeats it. For a new press, the callback given to
 * Input notes what lies under the pointer; AfterFrame, meant to run once a frame after that,
 * appends every change of tilt, finger, mouse and key to one event list in frame order. Text hands
 * that list to the Encoder, which folds runs of events into gestures and counts the frames they
 * take, so the waits between them keep the recorded timing. Drafts are saved along the way, and
 * Finish writes the full script with the expected end state. The scene must outlive the recorder.
 */
#include "engine/automation/ScriptRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

#include "engine/automation/ScriptTouchPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerInputModule.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace fs = std::filesystem;
using Kind = ScriptRecorder::Event::Kind;

namespace {

// Tiny values, such as the -4e-08 left over from a rotation, become 0, so neither an exponent nor
// a minus zero gets into the script for them.
std::string Num(double v) {
    std::ostringstream s;
    s << std::setprecision(6) << (std::fabs(v) < 5e-7 ? 0.0 : v);
    return s.str();
}

std::string Point(Vec2 world) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.4f, %.4f)", static_cast<double>(world.x),
                  static_cast<double>(world.y));
    return buf;
}

// A scene path as a script writes it: quoted when it holds a space or a quote.
std::string PathText(const std::string& path) {
    // A '#' starts a comment in a script, so a path holding one needs quotes as much as a path
    // with a space.
    if (path.find_first_of(" \t\"#") == std::string::npos) return path;
    std::string out = "\"";
    for (char c : path) {
        // Backslashes are escaped along with quotes, or a path's own backslash would merge with
        // the character after it: a "b" becomes "a \"b\"".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Writes a frame count as the shortest text that reads back as the same count. Under six frames it
// names the frames; above that, seconds: 30 frames give 0.50, trimmed to 0.5, and 10 frames give
// 0.17, which is 10.2 frames and rounds back to 10.
std::string Frames(long n) {
    if (n < 6) return std::to_string(n) + (n == 1 ? " frame" : " frames");
    // Whole hundredths of a second read back as the same number of frames at 1/60 s.
    const double seconds = static_cast<double>(n) / 60.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", seconds);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The zeros are stripped only as far as the point, so 60 frames go from 1.00 to "1." and then
    // to "1", and 600 frames keep the zero of their 10.
    if (s.back() == '.') s.pop_back();
    // Two decimals are at most 0.005 s off, or 0.3 of a frame, so the rounding finds n again; if
    // the format gets coarser, this check falls back to plain frames.
    if (std::lround(std::stod(s) * 60.0) == n) return s;
    return std::to_string(n) + (n == 1 ? " frame" : " frames");
}

// The named poses need an exact match; a reading that is slightly off is written as three numbers,
// so no pose is rounded to a name.
std::string TiltText(Vec3 a) {
    if (a == Vec3{-1, 0, 0}) return "left";
    if (a == Vec3{1, 0, 0}) return "right";
    if (a == Vec3{0, 0, -1}) return "flat";
    if (a == Vec3{0, -1, 0}) return "upright";
    return Num(a.x) + " " + Num(a.y) + " " + Num(a.z);
}

// Strings go through JSON, so line breaks and quotes inside a value are escaped and the
// expectation stays on one line.
std::string ValueText(const PrefsStore::Value& v) {
    if (auto i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    return nlohmann::json(std::get<std::string>(v)).dump();
}

std::string KeyName(const std::string& key) {
    bool plain = !key.empty();
    // The cast matters: isalnum is undefined for a negative char, which bytes of UTF-8 text can
    // be. Such bytes normally fail the test, and the key is quoted.
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-'))
            plain = false;
    return plain ? key : nlohmann::json(key).dump();
}

}  // namespace

// Takes the starting point that everything later is measured from: the store's entries, the frame
// count and the unscaled time. A null store is allowed and leaves the store's expectations out of
// the script.
ScriptRecorder::ScriptRecorder(Scene& scene, const PrefsStore* store)
    : _scene(scene), _store(store) {
    if (_store) _storeAtStart = _store->Entries();
    _startSceneFrame = scene.time().frameCount();
    _startTime = scene.time().unscaledTime();
    _fixedStep = scene.time().fixedStep() > 0;
    _lastSave = std::chrono::steady_clock::now();
    // The callback holds a bare pointer to this recorder, so the recorder must stay at its address
    // until the destructor clears the callback.
    scene.System<Input>().SetFrameObserver([this] { ProbePresses(); });
}

ScriptRecorder::~ScriptRecorder() {
    // Looks the Input system up again and accepts that it may be gone, as systems can be torn down
    // before the recorder.
    if (Input* input = _scene.FindSystem<Input>()) input->SetFrameObserver({});
}

// Asks the event system the same question a real pointer would, and returns the first hit, or null
// when nothing is hit or there is no event system. The pointer is not owned.
GameObject* ScriptRecorder::TopHit(int pointerId, Vec2 pixel) const {
    EventSystem* events = _scene.FindSystem<EventSystem>();
    if (!events) return nullptr;
    PointerEventData data(*events);
    data.pointerId = pointerId;
    data.position = pixel;
    std::vector<RaycastResult> hits;
    events->RaycastAll(data, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

// Notes the object hit and each of its ancestors as possible names for the press. For each one it
// works out whether a script that touches it by path would reach the same object, which
// ResolveTarget later uses to choose a name.
ScriptRecorder::Press ScriptRecorder::Probe(int pointerId, Vec2 pixel) const {
    Press press;
    press.sceneFrame = _scene.time().frameCount();
    press.pixel = pixel;
    const GameObject* raw = TopHit(pointerId, pixel);
    if (!raw) return press;
    press.hit = raw->transform()->path();
    for (const Transform* t = raw->transform(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        Candidate c;
        c.object = o;
        c.path = t->path();
        // A namesake found first would be touched instead.
        if (o->activeInHierarchy() && _scene.Find(c.path, true) == o) {
            if (const std::optional<Vec2> aim = ToPixel(ScriptTouchPoint(*o))) {
                // Faithful means that touching this object at its own touch point hits the very
                // object the player hit. A button whose caption covers its middle passes when the
                // caption was pressed; a panel whose middle lies under another button does not.
                c.faithful = TopHit(pointerId, *aim) == raw;
                // Kept apart from faithful: a tap may land elsewhere on the same object, but a
                // drag has to start where the finger really was.
                c.atPixel = (*aim - pixel).Length() <= SAME_PIXEL;
            }
        }
        press.chain.push_back(std::move(c));
    }
    return press;
}

// Files each new press under its pointer id, for ResolveTarget to collect in the same scene frame.
// Touches with a negative id are skipped here just as in AfterFrame.
void ScriptRecorder::ProbePresses() {
    const Input& input = _scene.System<Input>();
    for (const Touch& t : input.touches())
        if (t.fingerId >= 0 && t.phase == TouchPhase::Began)
            _presses[t.fingerId] = Probe(t.fingerId, t.position);
    if (input.GetMouseButtonDown(0))
        _presses[PointerInputModule::MOUSE_LEFT_ID] =
            Probe(PointerInputModule::MOUSE_LEFT_ID, input.mousePosition());
}

// Gives nothing when the scene has no main camera; ObserveTouch then records the world position as
// (0, 0).
std::optional<Vec2> ScriptRecorder::ToWorld(Vec2 pixel) const {
    const Camera* camera = Camera::main(_scene);
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint({pixel.x, pixel.y, 0}).xy();
}

std::optional<Vec2> ScriptRecorder::ToPixel(Vec3 world) const {
    const Camera* camera = Camera::main(_scene);
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world).xy();
}

// Compares this frame's input with the last and appends what changed. Within a frame the order is
// tilt, touches, mouse, keys, and the Encoder relies on the list never going back in time.
void ScriptRecorder::AfterFrame() {
    const Time& time = _scene.time();
    // The replay's frame: counted on the fixed step, placed by its time otherwise.
    const long frame =
        _fixedStep ? time.frameCount() - _startSceneFrame
                   : std::max(_frame + 1, std::lround((time.unscaledTime() - _startTime) / STEP));
    // Without a fixed step the number still rises by at least one per call: frames at 5.2 and 5.4
    // steps both round to 5, so the second becomes 6. Two frames sharing a number would break the
    // runs the Encoder looks for. It is stored before ObserveTouch, which reads it.
    _frame = frame;
    const Input& input = _scene.System<Input>();

    const Vec3 a = input.acceleration();
    // Only changes are recorded, so a device held still adds no events, and a gap in the frame
    // numbers tells the Encoder that it came to rest.
    if (!(a == _acceleration)) {
        Event e;
        e.kind = Kind::Accel;
        e.frame = frame;
        e.acceleration = a;
        _events.push_back(e);
        _acceleration = a;
    }

    for (const Touch& t : input.touches())
        if (t.fingerId >= 0) ObserveTouch(t.fingerId, t.fingerId, t.phase, t.position);

    // The mouse's left button plays a finger of its own.
    const Vec2 mouse = input.mousePosition();
    if (input.GetMouseButtonDown(0) && !_mouseFinger) {
        // Mouse fingers count from 1000 to keep clear of usual touch ids, and step past any that
        // is down: with 1000 held, the mouse becomes 1001.
        int id = 1000;
        while (std::find(_fingersDown.begin(), _fingersDown.end(), id) != _fingersDown.end()) ++id;
        _mouseFinger = id;
        ObserveTouch(id, PointerInputModule::MOUSE_LEFT_ID, TouchPhase::Began, mouse);
    } else if (_mouseFinger && input.GetMouseButtonUp(0)) {
        // Release is tested before movement, so a mouse that moves and lifts in one frame gives a
        // single Up event at the new place; the Encoder adds the last slide itself.
        ObserveTouch(*_mouseFinger, PointerInputModule::MOUSE_LEFT_ID, TouchPhase::Ended, mouse);
        _mouseFinger.reset();
    } else if (_mouseFinger && !(mouse == _mousePixel)) {
        ObserveTouch(*_mouseFinger, PointerInputModule::MOUSE_LEFT_ID, TouchPhase::Moved, mouse);
    }
    // Updated with the button up as well, so the first frame of a drag is compared with the frame
    // before it and not with the end of an earlier drag.
    _mousePixel = mouse;

    for (int k = 1; k < KEY_CODE_COUNT; ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        const bool down = input.GetKeyDown(key), up = input.GetKeyUp(key);
        if (!down && !up) continue;
        Event e;
        e.kind = down ? Kind::KeyDown : Kind::KeyUp;
        e.frame = frame;
        e.key = key;
        _events.push_back(e);
    }

    // Saves a draft only when there are new events and more than a second has passed, as each save
    // encodes the whole recording again.
    if (!_path.empty() && _events.size() != _savedEvents &&
        std::chrono::steady_clock::now() - _lastSave > std::chrono::seconds(1)) {
        std::string error;
        Write(_path, false, error);  // Finish reports a path that cannot be written
        // Counted as saved even if the write failed, so a bad path is tried again only once
        // further input arrives.
        _savedEvents = _events.size();
        _lastSave = std::chrono::steady_clock::now();
    }
}

// Keeps the list well formed: a finger's Move or Up is dropped unless its Down was recorded, and a
// second Down before the Up is ignored. The finger id names the finger in the recording, while
// pointerId is the event system's name for it; they differ for the mouse.
void ScriptRecorder::ObserveTouch(int finger, int pointerId, TouchPhase phase, Vec2 pixel) {
    Event e;
    e.frame = _frame;
    e.finger = finger;
    e.pixel = pixel;
    e.world = ToWorld(pixel).value_or(Vec2{});
    auto down = std::find(_fingersDown.begin(), _fingersDown.end(), finger);
    switch (phase) {
        case TouchPhase::Began:
            if (down != _fingersDown.end()) return;
            _fingersDown.push_back(finger);
            e.kind = Kind::Down;
            ResolveTarget(e, pointerId);
            break;
        case TouchPhase::Moved:
            if (down == _fingersDown.end()) return;
            e.kind = Kind::Move;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (down == _fingersDown.end()) return;
            _fingersDown.erase(down);
            e.kind = Kind::Up;
            break;
        case TouchPhase::Stationary:
            return;
    }
    _events.push_back(std::move(e));
}

// Chooses the path a script can use for this press. When no candidate is faithful, the path stays
// empty and the Encoder writes the world position, with the object hit as a comment.
void ScriptRecorder::ResolveTarget(Event& down, int pointerId) {
    auto probed = _presses.find(pointerId);
    if (probed == _presses.end() || probed->second.sceneFrame != _scene.time().frameCount()) {
        // Not seen as it came in (a recorder made in the middle of a frame): what is there now.
        if (const GameObject* now = TopHit(pointerId, down.pixel))
            down.on = now->transform()->path();
        return;
    }
    // Moved out before the erase, which destroys the stored entry. The candidates' object pointers
    // are only compared below, never followed, as handling the press may already have destroyed
    // those objects.
    const Press press = std::move(probed->second);
    _presses.erase(probed);
    down.on = press.hit;
    // The object that took the press (the button, not its caption) reads best; the object hit
    // does as well.
    const GameObject* handler = nullptr;
    if (EventSystem* events = _scene.FindSystem<EventSystem>())
        if (auto* module = dynamic_cast<PointerInputModule*>(events->currentInputModule())) {
            auto it = module->pointerData().find(pointerId);
            if (it != module->pointerData().end()) handler = it->second->pointerPress();
        }
    // Two tries at most, the pressed handler and then the object hit. Ancestors in between are
    // passed over, and a null handler matches no candidate.
    std::vector<const Candidate*> order;
    for (const Candidate& c : press.chain)
        if (c.object == handler) order.push_back(&c);
    if (!press.chain.empty()) order.push_back(&press.chain.front());
    for (const Candidate* c : order)
        if (c->faithful) {
            down.path = c->path;
            down.pathAtPixel = c->atPixel;
            return;
        }
}

// Counts the lines of the unfinished script that are neither blank nor comments, so the opening
// store expectations count too. Each call encodes all events anew, which gets slower as the
// recording grows.
size_t ScriptRecorder::commandCount() const {
    const std::string text = Text(false);
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') ++n;
    return n;
}

namespace {

// Writes commands from the recorded events, keeping count of the frames they take.
class Encoder {
public:
    // Keeps a reference to the events, so the list must outlive the encoder and stay unchanged
    // while it runs.
    explicit Encoder(const std::vector<ScriptRecorder::Event>& events) : _events(events) {}

    // Each handler called by Next must move _i forward, or this loop never ends. The closing wait
    // covers the idle time after the last event; Text passes 0 for a draft, which leaves that wait
    // out.
    std::string Run(long lastFrame) {
        for (_i = 0; _i < _events.size();) Next();
        if (lastFrame > _cursor) Wait(lastFrame - _cursor);
        return _out.str();
    }

private:
    using Event = ScriptRecorder::Event;

    void Line(const std::string& s) { _out << s << "\n"; }
    void Wait(long frames) {
        if (frames > 0) Line("wait " + Frames(frames));
        _cursor += std::max(0L, frames);
    }
    // Waits until the frame before `frame`, so the next command's first frame is `frame`.
    void Reach(long frame) { Wait(frame - 1 - _cursor); }

    // Null past the end, so the handlers can look ahead from the last event.
    const Event* At(size_t i) const { return i < _events.size() ? &_events[i] : nullptr; }

    std::string FingerOption(int runnerFinger) const {
        return _held.size() > 1 ? " finger " + std::to_string(runnerFinger) : "";
    }
    // With fingers 0 and 2 held, the next press gets 1. The press line carries no number, so this
    // must match the way the runner hands out fingers, or later moves and releases name the wrong
    // one.
    int LowestFree() const {
        int f = 0;
        while (
            std::any_of(_held.begin(), _held.end(), [f](const auto& h) { return h.second == f; }))
            ++f;
        return f;
    }

    // A path is preferred, as it survives a changed layout. For a gesture that goes on to move, it
    // is used only if the object's touch point is where the finger went down; otherwise the first
    // stretch would start from another place than recorded.
    std::string Target(const Event& down, bool moving) const {
        if (!down.path.empty() && (!moving || down.pathAtPixel)) return PathText(down.path);
        return Point(down.world);
    }
    // Uses the same condition as Target, turned round: the comment appears only where Target wrote
    // a bare position. Change the two together.
    std::string OnComment(const Event& down, bool moving) const {
        if (!down.path.empty() && (!moving || down.pathAtPixel)) return "";
        return down.on.empty() ? "" : "    # on " + down.on;
    }

    // How many of the events from `from` are moves of `finger` in the frames after `after`,
    // one a frame, on one straight even line from `start`, with nothing else between.
    size_t Slide(size_t from, int finger, long after, Vec2 start) const {
        // Each further move is tested as the new end of the line, against all positions before it.
        // From x = 0, the moves 10, 20, 30 fit; with 50 as the third, an even slide would have put
        // the first at 16.7, not 10, so the slide stops at two if that gap is over the limit. A
        // frame without a move also ends it.
        size_t n = 0;
        for (size_t j = from; j < _events.size(); ++j) {
            const Event& e = _events[j];
            if (e.kind != Event::Kind::Move || e.finger != finger ||
                e.frame != after + static_cast<long>(n) + 1)
                break;
            // Every position so far must lie where an even slide to this one puts it.
            bool even = true;
            for (size_t k = 0; k <= n && even; ++k) {
                const float t = static_cast<float>(k + 1) / static_cast<float>(n + 1);
                const Vec2 want = Vec2::Lerp(start, e.pixel, t);
                even = (want - _events[from + k].pixel).Length() <= ScriptRecorder::SLIDE_PIXELS;
            }
            if (!even) break;
            ++n;
        }
        return n;
    }

    void Next() {
        const Event& e = _events[_i];
        switch (e.kind) {
            case Event::Kind::Accel:
                return Acceleration();
            case Event::Kind::Down:
                return Down();
            case Event::Kind::Move:
                return Move();
            case Event::Kind::Up:
                return Up();
            case Event::Kind::KeyDown:
            case Event::Kind::KeyUp:
                return Key();
        }
    }

    void Acceleration() {
        // A run of big swings frame after frame is a shake; anything else a tilt.
        const Event& first = _events[_i];
        // The first swing is measured from the last tilt written, each later one from the reading
        // before it. Five swings in frames 10 to 14 and a return to that tilt in frame 15 give
        // "shake 5 frames"; the return then goes through here again and writes nothing.
        size_t n = 0;
        Vec3 previous = _acceleration;
        float power = 0;
        for (size_t j = _i; j < _events.size(); ++j) {
            const Event& e = _events[j];
            if (e.kind != Event::Kind::Accel || e.frame != first.frame + static_cast<long>(n) ||
                (e.acceleration - previous).Length() <= ScriptRecorder::SHAKE_JUMP)
                break;
            if (n > 0 && e.acceleration == _acceleration) break;  // back at the tilt: it ended
            power = std::max(power, Vec2(e.acceleration.x, e.acceleration.y).Length());
            previous = e.acceleration;
            ++n;
        }
        // The last change of the run, when the device then holds still, is where the shake
        // came to rest, not a swing: the tilt that follows it.
        if (n >= 1) {
            // Another change in the very next frame means the device had not settled, so the last
            // swing stays in the shake. Otherwise it is handed back and becomes the tilt.
            const Event* after = At(_i + n);
            const Event& last = _events[_i + n - 1];
            const bool holds =
                !after || after->kind != Event::Kind::Accel || after->frame != last.frame + 1;
            if (holds) --n;
        }
        // Three swings or more; two big changes in a row are more likely two tilts.
        if (n >= 3) {
            Reach(first.frame);
            char p[32];
            std::snprintf(p, sizeof p, "%.2f", static_cast<double>(power));
            // The power is compared as printed, so 0.996, which prints as 1.00, is left out as
            // well.
            Line("shake " + std::to_string(n) + " frames" +
                 (std::string(p) == "1.00" ? "" : std::string(" power ") + p));
            _cursor += static_cast<long>(n);
            _i += n;
            // The shake ends back at the tilt before it; a new one follows as a tilt.
            return;
        }
        // A tilt does not advance _cursor: it is set just before the next command's first frame.
        // After the wait, events of that same frame still start on time.
        Reach(first.frame);
        if (!(first.acceleration == _acceleration)) Line("tilt " + TiltText(first.acceleration));
        _acceleration = first.acceleration;
        ++_i;
    }

    void Down() {
        const Event& d = _events[_i];
        const Event* next = At(_i + 1);
        Reach(d.frame);
        // Alone: a tap or a hold (straight down and up), or a drag (down, an even slide, up).
        if (next && next->kind == Event::Kind::Up && next->finger == d.finger &&
            (next->pixel - d.pixel).Length() <= ScriptRecorder::SAME_PIXEL) {
            // Measured from the frame where the command really starts, which is later than d.frame
            // if earlier commands ran over. Down in frame 10 and up in 11 is a tap of two frames;
            // up in 40 gives a hold of 30 frames, written 0.5, which takes 31 with the release.
            const long frames = next->frame - std::max(d.frame, _cursor + 1);
            if (frames <= 1)
                Line("tap " + Target(d, false) + OnComment(d, false));
            else
                Line("hold " + Target(d, false) + " " + Frames(frames) + OnComment(d, false));
            _cursor += std::max(2L, frames + 1);
            _i += 2;
            return;
        }
        if (next && next->kind == Event::Kind::Move && next->finger == d.finger &&
            next->frame == std::max(d.frame, _cursor + 1) + 1) {
            // A drag counts one frame to press, n to slide and one to lift. Down in 10, moves in
            // 11 to 15 and up in 16 make n = 5, and _cursor goes from 9 to 16. Any gap, or another
            // event in between, falls through to the separate press below.
            const size_t n = Slide(_i + 1, d.finger, next->frame - 1, d.pixel);
            const Event* up = At(_i + 1 + n);
            if (n > 0 && up && up->kind == Event::Kind::Up && up->finger == d.finger &&
                up->frame == next->frame + static_cast<long>(n) &&
                (up->pixel - _events[_i + n].pixel).Length() <= ScriptRecorder::SAME_PIXEL) {
                Line("drag " + Target(d, true) + " to " + Point(_events[_i + n].world) +
                     " duration " + Frames(static_cast<long>(n)) + OnComment(d, true));
                _cursor += static_cast<long>(n) + 2;
                _i += n + 2;
                return;
            }
        }
        // The number is picked before this finger joins _held. From here on, its moves and its
        // lift are written by Move and Up.
        const int f = LowestFree();
        _held[d.finger] = f;
        _position[d.finger] = d.pixel;
        Line("press " + Target(d, true) + OnComment(d, true));
        _cursor += 1;
        ++_i;
    }

    void Move() {
        const Event& m = _events[_i];
        auto held = _held.find(m.finger);
        if (held == _held.end()) {
            ++_i;
            return;
        }
        Reach(m.frame);
        // Each command takes its own frames, so two fingers moving in frame 20 are played in 20
        // and 21. An event that is late in this way does not match the slide's first frame and
        // gets one frame of its own; later waits shrink until the script has caught up.
        const long first = std::max(m.frame, _cursor + 1);
        size_t n = Slide(_i, m.finger, first - 1, _position[m.finger]);
        if (n == 0) n = 1;  // a jump the line does not hold: one frame to it
        const Event& last = _events[_i + n - 1];
        Line("move" + FingerOption(held->second) + " to " + Point(last.world) + " duration " +
             Frames(static_cast<long>(n)));
        _position[m.finger] = last.pixel;
        _cursor += static_cast<long>(n);
        _i += n;
    }

    void Up() {
        const Event& u = _events[_i];
        auto held = _held.find(u.finger);
        if (held == _held.end()) {
            ++_i;
            return;
        }
        Reach(u.frame);
        if ((u.pixel - _position[u.finger]).Length() > ScriptRecorder::SAME_PIXEL) {
            // Lifted somewhere else than the last move: slide there first.
            Line("move" + FingerOption(held->second) + " to " + Point(u.world) + " duration " +
                 Frames(1));
            _cursor += 1;
        }
        // The option is built while the finger still counts as held: with two down, the release
        // must say which one lifts. Erasing first would drop the number.
        Line("release" + FingerOption(held->second));
        _held.erase(held);
        _cursor += 1;
        ++_i;
    }

    // Down and up in neighbouring frames become one "key press" of two frames. A key held longer,
    // or with another event in between, is written as separate down and up lines of a frame each.
    void Key() {
        const Event& k = _events[_i];
        const std::string name(KeyCodeName(k.key));
        Reach(k.frame);
        const Event* next = At(_i + 1);
        if (k.kind == Event::Kind::KeyDown && next && next->kind == Event::Kind::KeyUp &&
            next->key == k.key && next->frame == std::max(k.frame, _cursor + 1) + 1) {
            Line("key press " + name);
            _cursor += 2;
            _i += 2;
            return;
        }
        Line(std::string("key ") + (k.kind == Event::Kind::KeyDown ? "down " : "up ") + name);
        _cursor += 1;
        ++_i;
    }

    const std::vector<Event>& _events;
    size_t _i = 0;
    long _cursor = 0;  // frames the commands so far take
    Vec3 _acceleration{0, -1, 0};
    std::map<int, int> _held;       // device finger -> the runner's finger
    std::map<int, Vec2> _position;  // device finger -> where it is
    std::ostringstream _out;
};

}  // namespace

// Builds the script in three parts: the store at the start, the commands and, only when finished,
// the state at the end. That last part reads the live store and platform, so a finished text must
// be made while they still show how the play ended.
std::string ScriptRecorder::Text(bool finished) const {
    std::ostringstream out;
    out << "# Recorded play (keyhole --record). Replay: keyhole --headless --script FILE\n";
    if (!_storeAtStart.empty()) {
        out << "# The store when the recording began:\n";
        for (const auto& [key, value] : _storeAtStart)
            out << "expect key " << KeyName(key) << " == " << ValueText(value) << "\n";
    }
    out << Encoder(_events).Run(finished ? _frame : 0);
    if (!finished) return out.str();
    if (_store) {
        out << "# The store when the recording ended:\n";
        const auto now = _store->Entries();
        for (const auto& [key, value] : now)
            out << "expect key " << KeyName(key) << " == " << ValueText(value) << "\n";
        // Keys that were there at the start and are gone now are expected to be missing; listing
        // the present entries alone would not notice a key that was deleted.
        for (const auto& [key, value] : _storeAtStart)
            if (!_store->HasKey(key)) out << "expect key " << KeyName(key) << " missing\n";
    }
    // The level line is written only if the platform has a currentLevel callback set; a callback
    // that returns nothing gives "expect no level".
    if (const auto* platform = _scene.FindSystem<Platform>(); platform && platform->currentLevel) {
        const std::optional<int> level = platform->currentLevel();
        out << (level ? "expect level " + std::to_string(*level) : std::string("expect no level"))
            << "\n";
    }
    return out.str();
}

// Writes beside the target first and then renames over it, so an interrupted save leaves the
// previous script whole.
bool ScriptRecorder::Write(const std::string& path, bool finished, std::string& error) const {
    const fs::path target(path);
    fs::path temporary = target;
    // Appended to the name, so play.txt becomes play.txt.part in the same folder; a rename cannot
    // be counted on across file systems.
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot write '" + temporary.string() + "'";
            return false;
        }
        file << Text(finished);
        // Closed before the check because closing flushes the buffer, and a full disk may only
        // show then. It also lets go of the file before the rename, which Windows can refuse for
        // an open one.
        file.close();
        if (!file) {
            error = "writing '" + temporary.string() + "' failed";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        // The message is built before the clean-up, which reuses ec and would overwrite the
        // reason.
        error = "cannot replace '" + path + "': " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// Writes the finished script over the last draft. It returns false with the reason in error when
// no path is set or the write fails, and unlike the drafts it passes that failure on.
bool ScriptRecorder::Finish(std::string& error) {
    if (_path.empty()) {
        error = "no file to write the recording to";
        return false;
    }
    return Write(_path, true, error);
}

}  // namespace engine
