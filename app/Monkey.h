// The game's monkey: random play by seed for a stretch of game time, through the same fingers,
// device and keys a play script uses (taps, double taps, holds, drags, swipes, two-finger
// presses, tilts, shakes, key presses, and taps on buttons and colliders, dialogs' included).
// A gesture the scene refuses (nothing at that index, say) is skipped; a crash is the finding.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace engine {
class ScriptHost;
}

namespace keyhole {

struct MonkeyReport {
    long actions = 0;
    long refused = 0;  // gestures the scene had no target for
    double seconds = 0;
    bool quit = false;  // the game asked to quit (the menu's quit button)
};

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : _random(seed) {}

    // The next action as play-script text (one or more lines).
    std::string NextAction();

    // Plays actions until `seconds` of game time have passed or `quitRequested` says so, then
    // lifts every finger and stands the device upright again.
    MonkeyReport Play(engine::ScriptHost& host, double seconds,
                      const std::function<bool()>& quitRequested);

private:
    double Uniform(double low, double high);
    int Pick(int count);
    std::string Point();
    std::string Target();

    std::mt19937_64 _random;
};

}  // namespace keyhole
