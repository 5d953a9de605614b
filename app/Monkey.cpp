/*
 * Turns a seeded random sequence into play-script text and runs it against a scene, one action at
 * a time. NextAction picks a kind of gesture and fills it with random points, targets, durations
 * or keys; Play parses and runs each text until the time is up or a quit is asked for. The choices
 * never look at the scene, so in one build the same seed yields the same actions, and adding or
 * removing a draw changes those that follow.
 */
#include "app/Monkey.h"

#include <array>
#include <cstdio>
#include <sstream>

#include "engine/automation/ScriptHost.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Scene.h"

namespace keyhole {
namespace {

// The portrait view: 8 world units tall, at least 0.6 of that wide; a little inside its edges.
constexpr double VIEW_HALF_WIDTH = 2.3;
// Half of 8 is 4 and half of 0.6 * 8 is 2.4; each limit stays 0.1 inside that.
constexpr double VIEW_HALF_HEIGHT = 3.9;

// Every key the game or a room might listen to, except the screenshot key (Space): a monkey
// run must not litter the working folder with pictures.
constexpr std::array<const char*, 18> KEYS = {
    "Escape",  "Return",    "Backspace", "Tab",    "LeftArrow", "RightArrow",
    "UpArrow", "DownArrow", "A",         "S",      "D",         "W",
    "Alpha0",  "Alpha1",    "Alpha4",    "Alpha7", "F5",        "Delete"};

// Touched by type and index; an index beyond what is on screen is refused and skipped.
constexpr std::array<const char*, 6> TARGET_TYPES = {
    "Button", "Toggle", "Collider2D", "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D"};

constexpr std::array<const char*, 4> DIRECTIONS = {"up", "down", "left", "right"};

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

double Monkey::Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(_random);
}

// The distribution includes both ends, so count - 1 keeps the result a valid index; count must be
// at least 1.
int Monkey::Pick(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(_random);
}

std::string Monkey::Point() {
    return "(" + Number(Uniform(-VIEW_HALF_WIDTH, VIEW_HALF_WIDTH)) + ", " +
           Number(Uniform(-VIEW_HALF_HEIGHT, VIEW_HALF_HEIGHT)) + ")";
}

// One time in three a bare point, otherwise a type with an index from 0 to 11, such as
// "Button[4]".
std::string Monkey::Target() {
    if (Pick(3) == 0) return Point();
    return std::string(TARGET_TYPES[static_cast<std::size_t>(Pick(TARGET_TYPES.size()))]) + "[" +
           std::to_string(Pick(12)) + "]";
}

// Pick(14) gives 0 to 13, and the number of cases sets the weight: a single tap on a target comes
// up 3 times in 14, while a wait is left with 13 alone.
std::string Monkey::NextAction() {
    switch (Pick(14)) {
        case 0:
        case 1:
        case 2:
            return "tap " + Target();
        case 3:
            return "double-tap " + Target();
        case 4:
            return "hold " + Target() + " " + Number(Uniform(0.2, 1.5));
        case 5:
        case 6:
            return "drag " + Target() + " to " + Point() + " duration " + Number(Uniform(0.1, 1.0));
        case 7:
            return "swipe " + std::string(DIRECTIONS[static_cast<std::size_t>(Pick(4))]) + " " +
                   Number(Uniform(0.5, 3)) + " from " + Point();
        case 8:  // two fingers at once, as room 007 wants
            return "press " + Point() + "\npress " + Point() + "\nwait " + Number(Uniform(0.1, 2)) +
                   "\nrelease finger 0\nrelease finger 1";
        case 9: {
            static constexpr std::array<const char*, 4> TILTS = {"left", "right", "flat",
                                                                 "upright"};
            // A third of the tilts take three free components from -1 to 1, the others a named
            // pose.
            if (Pick(3) == 0)
                return "tilt " + Number(Uniform(-1, 1)) + " " + Number(Uniform(-1, 1)) + " " +
                       Number(Uniform(-1, 1));
            return std::string("tilt ") + TILTS[static_cast<std::size_t>(Pick(4))];
        }
        case 10:
            return "shake " + Number(Uniform(0.2, 2.5)) + " power " + Number(Uniform(0.3, 2));
        case 11:
            return std::string("key press ") + KEYS[static_cast<std::size_t>(Pick(KEYS.size()))];
        case 12:
            return "tap " + Point() + "\ntap " + Point() + "\ntap " + Point();
        default:
            return "wait " + Number(Uniform(0.05, 1.5));
    }
}

MonkeyReport Monkey::Play(engine::ScriptHost& host, double seconds,
                          const std::function<bool()>& quitRequested) {
    MonkeyReport report;
    std::ostringstream ignored;  // log lines of the gestures; the scene's own log still shows
    const double start = host.scene().time().unscaledTime();
    // False both for text that does not parse and for a script that does not pass; the loop below
    // counts either as refused.
    auto run = [&](const std::string& text) {
        engine::ScriptParseResult parsed = engine::ScriptParser::Parse(text, "monkey");
        if (!parsed.ok()) return false;
        return engine::ScriptRunner(host, ignored).Run(parsed.script).passed;
    };
    // The time is looked at between actions, so the last one can run past the limit.
    while (host.scene().time().unscaledTime() - start < seconds) {
        if (quitRequested && quitRequested()) {
            report.quit = true;
            break;
        }
        ++report.actions;
        if (!run(NextAction())) ++report.refused;
    }
    // Also runs after a quit; it is left out of the action counts, but its time is part of
    // report.seconds.
    run("tilt upright\nwait 2 frames");
    report.seconds = host.scene().time().unscaledTime() - start;
    return report;
}

}  // namespace keyhole
