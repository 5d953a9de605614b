// The accelerometer on a desktop keyboard: arrow keys hold the device tilted (left and right
// read x = -1 and +1, up and down tip it onto its back or its face), the shake key swings it
// back and forth while held (and for a moment after a short tap). What it does is shown on a
// small overlay so the stand-in is easy to discover.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace keyhole {

class TiltEmulator {
public:
    static constexpr engine::KeyCode SHAKE_KEY = engine::KeyCode::S;
    // A tap shakes for at least this long; the overlay stays this long after the last key.
    static constexpr double MIN_SHAKE_SECONDS = 0.6;
    static constexpr double OVERLAY_SECONDS = 1.5;
    // The direction turns this much each frame of a shake, so consecutive frames (and frames a
    // few apart) always point far apart, whatever the game samples.
    static constexpr float SHAKE_TURN_DEGREES = 137.5f;

    // Whether the key belongs to the stand-in (it still reaches the game as a key).
    static bool Handles(engine::KeyCode key);
    void Key(engine::KeyCode key, bool down);
    // All keys up (the window lost focus).
    void Release();

    // Advances by one frame of `seconds`; the acceleration to report, or none when the keyboard
    // is not tilting or shaking (the real sensor, or upright, then applies).
    std::optional<engine::Vec3> Update(double seconds);

    // What the overlay says now, and its opacity (0: hidden).
    const std::string& overlayText() const { return _text; }
    float overlayAlpha() const;

private:
    bool _left = false, _right = false, _up = false, _down = false, _shakeHeld = false;
    double _shakeLeft = 0;  // seconds of shake still owed to a short tap
    double _sinceActive = OVERLAY_SECONDS;
    float _angle = -90;  // shake direction in the x-y plane, degrees
    std::string _text;
};

}  // namespace keyhole
