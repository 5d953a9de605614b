/*
 * Turns held keys into an acceleration: Key records what is down, and Update picks one vector and
 * its overlay text each frame. A shake outranks left and right, which outrank up and down;
 * opposite keys held together cancel out. Update also keeps the idle time that overlayAlpha fades
 * by.
 */
#include "app/TiltEmulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace keyhole {

using engine::KeyCode;
using engine::Vec3;

bool TiltEmulator::Handles(KeyCode key) {
    return key == KeyCode::LeftArrow || key == KeyCode::RightArrow || key == KeyCode::UpArrow ||
           key == KeyCode::DownArrow || key == SHAKE_KEY;
}

void TiltEmulator::Key(KeyCode key, bool down) {
    switch (key) {
        case KeyCode::LeftArrow:
            _left = down;
            break;
        case KeyCode::RightArrow:
            _right = down;
            break;
        case KeyCode::UpArrow:
            _up = down;
            break;
        case KeyCode::DownArrow:
            _down = down;
            break;
        default:
            if (key != SHAKE_KEY) return;
            // Only the press itself starts the time; a repeated down while held would refill it
            // and prolong the shake after release.
            if (down && !_shakeHeld) _shakeLeft = MIN_SHAKE_SECONDS;
            _shakeHeld = down;
            break;
    }
}

void TiltEmulator::Release() {
    _left = _right = _up = _down = _shakeHeld = false;
    _shakeLeft = 0;
}

std::optional<Vec3> TiltEmulator::Update(double seconds) {
    // Read before the time is deducted, so a tap shakes for one frame even if that frame outlasts
    // it.
    const bool shaking = _shakeHeld || _shakeLeft > 0;
    _shakeLeft = std::max(0.0, _shakeLeft - seconds);
    std::optional<Vec3> out;
    if (shaking) {
        // From -90 the first frames point to 47.5, 185 and 322.5 degrees, then 460 wraps to 100.
        _angle = std::fmod(_angle + SHAKE_TURN_DEGREES, 360.0f);
        const float r = _angle * std::numbers::pi_v<float> / 180.0f;
        out = Vec3{std::cos(r), std::sin(r), 0};
        _text = "shaking  [S]";
    } else if (_left != _right) {
        out = Vec3{_left ? -1.0f : 1.0f, 0, 0};
        _text = _left ? "tilted left  [\xE2\x86\x90]" : "tilted right  [\xE2\x86\x92]";
    } else if (_up != _down) {
        // Tipped back: flat on its back, screen up; forward: face down.
        out = Vec3{0, 0, _up ? -1.0f : 1.0f};
        _text = _up ? "tipped back  [\xE2\x86\x91]" : "tipped forward  [\xE2\x86\x93]";
    }
    if (out) {
        _sinceActive = 0;
    } else {
        _sinceActive += seconds;
        _angle = -90;  // the next shake starts from upright
    }
    return out;
}

float TiltEmulator::overlayAlpha() const {
    if (_sinceActive <= 0) return 1;
    const double fade = 0.5;  // the last part of the overlay time
    // After 1.2 idle seconds 0.3 are left, so the opacity is 0.3 / 0.5 = 0.6.
    const double left = OVERLAY_SECONDS - _sinceActive;
    return left <= 0 ? 0.0f : static_cast<float>(std::min(1.0, left / fade));
}

}  // namespace keyhole
