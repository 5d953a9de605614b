/*
 * Plays a parsed script against a host: each command in turn changes the held fingers, keys or
 * acceleration, then steps the game as many frames as it needs. That input state is shared by all
 * commands and reaches the game only through Frame, so a change made after the last step stays
 * unseen until the next one. Targets are turned into pixels when their command runs, from the
 * scene as it stands then. Whatever goes wrong is thrown by Fail from any depth and becomes the
 * outcome in Run, so the first failure ends the script.
 */
#include "engine/automation/ScriptRunner.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/automation/ScriptExtensions.h"
#include "engine/automation/ScriptTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Overloaded.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Rounds for messages only: 1.5 gives "1.50 s", while the outcome keeps the unrounded seconds.
std::string GameTime(double s) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(2) << s << " s";
    return o.str();
}

std::string Pixel(Vec2 p) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << '(' << p.x << ", " << p.y << ')';
    return o.str();
}
}  // namespace

ScriptRunner::ScriptRunner(ScriptHost& host, std::ostream& out) : _host(host), _out(out) {}

ScriptOutcome ScriptRunner::Run(const Script& script) {
    _script = &script;
    Time& time = _host.scene().time();
    // Durations are turned into frames by the step, so there must be one. A step the host has
    // already set is kept.
    if (time.fixedStep() <= 0) time.SetFixedStep(static_cast<float>(DEFAULT_STEP));
    _step = time.fixedStep();
    _frames = 0;
    // Built anew for each run, and before the loop, since the wait and expect commands dereference
    // it.
    _conditions.emplace(_host);
    ScriptOutcome outcome;
    try {
        for (const ScriptCommand& command : script.commands) {
            // Fail and Down read the line number from here, so it must be set before Execute.
            _command = &command;
            Execute(command);
        }
    } catch (const Failure& f) {
        outcome.passed = false;
        outcome.message = f.message;
        outcome.line = _command ? _command->line : 0;
        outcome.frames = _frames;
        outcome.gameSeconds = static_cast<double>(_frames) * _step;
        return outcome;
    }
    outcome.passed = true;
    outcome.frames = _frames;
    outcome.gameSeconds = static_cast<double>(_frames) * _step;
    outcome.message = script.file + ": passed, " + std::to_string(script.commands.size()) +
                      " commands in " + GameTime(outcome.gameSeconds) + " of game time (" +
                      std::to_string(_frames) + " frames)";
    return outcome;
}

// Never returns: it throws to Run. Callers therefore go on after a check as if it had held, and
// FreeFinger can end with it.
void ScriptRunner::Fail(const std::string& what) const {
    throw Failure{_script->file + ":" + std::to_string(_command->line) + ": " + what + " (at " +
                  GameTime(static_cast<double>(_frames) * _step) + " of game time)"};
}

// The one place where the game advances and _frames grows. Feeds the input gathered since the last
// step, steps, then ages it, so that Began, Moved and Ended are each reported for a single frame.
void ScriptRunner::Frame() {
    ScriptInputFrame input;
    for (size_t i = 0; i < _fingers.size(); ++i) {
        const Finger& f = _fingers[i];
        // A lifted finger is no longer down but must be reported once more, or the game would
        // never get its Ended.
        if (f.down || f.lifting)
            input.touches.push_back({static_cast<int>(i), f.position, {}, f.phase});
    }
    input.keysDown = std::move(_keysDown);
    input.keysUp = std::move(_keysUp);
    // Not cleared like the keys: a tilt takes no frame of its own and holds for all later frames
    // until another command changes it.
    input.acceleration = _acceleration;
    // A moved-from vector has no promised content; clearing makes sure that a key change is sent
    // once.
    _keysDown.clear();
    _keysUp.clear();
    _host.FeedInput(input);
    _host.Step();
    ++_frames;
    for (Finger& f : _fingers) {
        f.lifting = false;
        if (f.down) f.phase = TouchPhase::Stationary;
    }
}

void ScriptRunner::Execute(const ScriptCommand& command) {
    std::visit(
        Overloaded{
            [&](const WaitCommand& c) {
                for (long i = c.duration.ToFrames(_step); i > 0; --i) Frame();
            },
            [&](const WaitUntilCommand& c) {
                // The condition is checked before the first frame, so one that already holds costs
                // no time. A limit of 3 frames gives up to 4 checks, the last after the third
                // frame.
                const long limit = c.timeout.ToFrames(_step);
                ScriptCheck check = _conditions->Check(c.condition);
                for (long i = 0; !check.ok && i < limit; ++i) {
                    Frame();
                    check = _conditions->Check(c.condition);
                }
                if (!check.ok)
                    Fail("waited " + c.timeout.ToString() + " for " +
                         DescribeCondition(c.condition) + ", found " + check.found);
                _conditions->Passed(c.condition);
            },
            [&](const ExpectCommand& c) {
                ScriptCheck check = _conditions->Check(c.condition);
                if (!check.ok)
                    Fail("expected " + DescribeCondition(c.condition) + ", found " + check.found);
                _conditions->Passed(c.condition);
            },
            [&](const PressCommand& c) {
                // The finger stays down through the following commands until a release lifts it.
                const int f = FreeFinger(c.finger);
                Down(f, Aim(c.target));
                Frame();
            },
            [&](const ReleaseCommand& c) {
                Up(HeldFinger(c.finger, "release"));
                Frame();
            },
            [&](const MoveCommand& c) {
                const int f = HeldFinger(c.finger, "move");
                // Starts where the finger is now, not where it was pressed, so moves can follow
                // one another.
                Slide(f, _fingers[static_cast<size_t>(f)].position, Aim(c.to),
                      c.duration.ToFrames(_step, 1), c.steps);
            },
            [&](const TapCommand& c) {
                // Aimed once, so every tap lands on the same pixel even if the first one moves the
                // object. Each tap takes two frames, one down and one up, with the gap only
                // between taps: two taps take 4 frames plus one gap.
                const Vec2 at = Aim(c.target);
                const int f = FreeFinger(c.finger);
                for (int i = 0; i < c.taps; ++i) {
                    if (i > 0)
                        for (int g = 0; g < DOUBLE_TAP_GAP_FRAMES; ++g) Frame();
                    Down(f, at);
                    Frame();
                    Up(f);
                    Frame();
                }
            },
            [&](const HoldCommand& c) {
                const Vec2 at = Aim(c.target);
                const int f = FreeFinger(c.finger);
                Down(f, at);
                // The frame of the press counts as the first held one; a hold of 30 frames takes
                // 31 with the release.
                for (long i = c.duration.ToFrames(_step, 1); i > 0; --i) Frame();
                Up(f);
                Frame();
            },
            [&](const DragCommand& c) {
                // Both ends are fixed before the finger goes down, so a target that moves during
                // the drag does not bend its path. A slide of n frames takes n + 2 in all.
                const Vec2 from = Aim(c.from), to = Aim(c.to);
                const int f = FreeFinger(c.finger);
                Down(f, from);
                Frame();
                Slide(f, from, to, c.duration.ToFrames(_step, 1), c.steps);
                Up(f);
                Frame();
            },
            [&](const SwipeCommand& c) {
                Vec3 start;
                if (c.from) {
                    start = AimWorld(*c.from);
                } else if (auto size = _host.ScreenSize()) {
                    // The centre of the view: aim through the camera's own mapping.
                    const Vec2 origin = ToScreen({0, 0, 0}, "the view");
                    const Vec2 unit = ToScreen({1, 1, 0}, "the view") - origin;
                    // The division below needs both scales to be clearly non-zero.
                    if (std::fabs(unit.x) < 1e-6f || std::fabs(unit.y) < 1e-6f)
                        Fail("the camera maps the world to a line: cannot aim");
                    const Vec2 centre = *size * 0.5f;
                    // Undoes the mapping axis by axis. With the world origin at pixel 400 across,
                    // 100 pixels to a unit and the centre at 500, the start is at x = 1.
                    start = {(centre.x - origin.x) / unit.x, (centre.y - origin.y) / unit.y, 0};
                }
                Vec3 dir;
                switch (c.direction) {
                    case SwipeCommand::Direction::Up:
                        dir = {0, 1, 0};
                        break;
                    case SwipeCommand::Direction::Down:
                        dir = {0, -1, 0};
                        break;
                    case SwipeCommand::Direction::Left:
                        dir = {-1, 0, 0};
                        break;
                    case SwipeCommand::Direction::Right:
                        dir = {1, 0, 0};
                        break;
                }
                const Vec2 from = ToScreen(start, "the swipe start");
                // The distance is in world units, so its length in pixels depends on the camera.
                // An end off screen fails here, before the finger goes down.
                const Vec2 to = ToScreen(start + dir * c.distance, "the swipe end");
                const int f = FreeFinger(c.finger);
                Down(f, from);
                Frame();
                Slide(f, from, to, c.duration.ToFrames(_step, 1), std::nullopt);
                Up(f);
                Frame();
            },
            [&](const TiltCommand& c) { _acceleration = c.acceleration; },
            [&](const ShakeCommand& c) {
                // Kept to be put back after the shake, so a tilt set earlier survives it; its z
                // also stays in force during the shake.
                const Vec3 rest = _acceleration;
                float angle = 0;
                for (long i = c.duration.ToFrames(_step, 1); i > 0; --i) {
                    // Turns a vector of length c.power by a fixed angle every frame, starting one
                    // turn on from zero. The wrap keeps the angle small, and so precise, in a long
                    // shake.
                    angle = std::fmod(angle + SHAKE_TURN_DEGREES, 360.0f);
                    _acceleration = {c.power * std::cos(angle * DEG2RAD),
                                     c.power * std::sin(angle * DEG2RAD), rest.z};
                    Frame();
                }
                _acceleration = rest;
            },
            [&](const KeyCommand& c) {
                const std::string name(KeyCodeName(c.key));
                // Read before the key state changes. An action that is neither Down nor Up goes
                // through both blocks below: down for one frame, up in the next.
                const bool held = _keysHeld.count(c.key) > 0;
                if (c.action != KeyCommand::Action::Up) {
                    if (held) Fail("key " + name + " is already down");
                    _keysHeld.insert(c.key);
                    _keysDown.push_back(c.key);
                    Frame();
                }
                if (c.action != KeyCommand::Action::Down) {
                    if (c.action == KeyCommand::Action::Up && !held)
                        Fail("key " + name + " is not down");
                    _keysHeld.erase(c.key);
                    _keysUp.push_back(c.key);
                    Frame();
                }
            },
            [&](const ScreenshotCommand& c) {
                ScriptScreenshotResult r = _host.Screenshot(c.path);
                // A screenshot that could not be written is reported in the log but does not fail
                // the script.
                _out << _script->file << ":" << command.line << ": screenshot " << c.path
                     << (r.written ? " written" : " not written: " + r.message) << "\n";
            },
            [&](const ExtensionCommand& c) {
                const ScriptExtensionCommand* ext = ScriptExtensions::FindCommand(c.name);
                if (!ext) Fail("the command '" + c.name + "' is not known in this run");
                // The extension answers with the reason it failed; an empty text means success.
                if (std::string e = ext->run(_host.scene(), c.words); !e.empty()) Fail(e);
            },
            [&](const LogCommand& c) {
                _out << "[" << GameTime(static_cast<double>(_frames) * _step) << "] " << c.message
                     << "\n";
            },
        },
        command.action);
}

Vec3 ScriptRunner::AimWorld(const ScriptTarget& target) {
    if (target.kind == ScriptTarget::Kind::Point) return {target.point.x, target.point.y, 0};
    ScriptTargetMatch m = FindScriptTarget(_host.scene(), target, true);
    if (!m.object) Fail("cannot touch " + target.text + ": " + m.error);
    return _host.TouchPoint(*m.object);
}

Vec2 ScriptRunner::Aim(const ScriptTarget& target) {
    return ToScreen(AimWorld(target), target.text);
}

// The edges count as on screen: on an 800x600 screen (800, 600) passes and (800.5, 10) fails. When
// the host gives no size, the bounds are not checked.
Vec2 ScriptRunner::ToScreen(Vec3 world, const std::string& what) {
    auto p = _host.WorldToScreen(world);
    if (!p)
        Fail("cannot aim at " + what +
             ": no main camera (an active object tagged MainCamera with an enabled Camera)");
    if (auto size = _host.ScreenSize()) {
        if (p->x < 0 || p->y < 0 || p->x > size->x || p->y > size->y) {
            std::ostringstream o;
            o << "cannot touch " << what << ": it is off screen, at pixel " << Pixel(*p) << " of a "
              << size->x << "x" << size->y << " screen";
            Fail(o.str());
        }
    }
    return *p;
}

// Picks the lowest free finger when none is named. It only looks: the finger counts as taken once
// Down is called. A named index must lie within _fingers.
int ScriptRunner::FreeFinger(std::optional<int> wanted) {
    if (wanted) {
        const Finger& f = _fingers[static_cast<size_t>(*wanted)];
        if (f.down)
            Fail("finger " + std::to_string(*wanted) + " is already down (pressed at line " +
                 std::to_string(f.line) + ")");
        return *wanted;
    }
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (!_fingers[i].down) return static_cast<int>(i);
    Fail("every finger is down");
}

// Without a named finger the choice must be unambiguous: exactly one may be down.
int ScriptRunner::HeldFinger(std::optional<int> wanted, const char* command) {
    if (wanted) {
        if (!_fingers[static_cast<size_t>(*wanted)].down)
            Fail("finger " + std::to_string(*wanted) + " is not down");
        return *wanted;
    }
    std::vector<int> held;
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i].down) held.push_back(static_cast<int>(i));
    if (held.empty()) Fail(std::string("no finger is down to ") + command);
    if (held.size() > 1) {
        std::string ids;
        for (int id : held) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
        Fail("fingers " + ids + " are down: say which one (" + command + " finger N)");
    }
    return held.front();
}

// Changes state only; the game sees the press at the next Frame. The line is kept for FreeFinger's
// message.
void ScriptRunner::Down(int finger, Vec2 at) {
    _fingers[static_cast<size_t>(finger)] = {true, false, at, TouchPhase::Began, _command->line};
}

// The position is left alone, so the touch ends where it last was. A Frame must follow before the
// finger is pressed again, or the Ended is lost.
void ScriptRunner::Up(int finger) {
    Finger& f = _fingers[static_cast<size_t>(finger)];
    f.down = false;
    f.lifting = true;
    f.phase = TouchPhase::Ended;
}

void ScriptRunner::Slide(int finger, Vec2 from, Vec2 to, long frames, std::optional<int> steps) {
    Finger& f = _fingers[static_cast<size_t>(finger)];
    const long n = frames;
    // More steps than frames could not be shown, so they are capped. Both counts must be at least
    // 1, as both are divided by.
    const long s = steps ? std::min<long>(*steps, n) : n;
    for (long i = 1; i <= n; ++i) {
        // With fewer steps than frames the finger jumps at evenly spaced frames and rests
        // in between, as a coarse drag does.
        const long reached = (i * s) / n;
        // With 6 frames and 2 steps, reached is 0, 0, 1, 1, 1, 2: halfway at frame 3 and at the
        // end on frame 6. The last frame always has the fraction 1.
        const Vec2 p = Vec2::Lerp(from, to, static_cast<float>(reached) / static_cast<float>(s));
        // On a resting frame the phase stays the Stationary that Frame left.
        if (p != f.position) {
            f.position = p;
            f.phase = TouchPhase::Moved;
        }
        Frame();
    }
}

}  // namespace engine
