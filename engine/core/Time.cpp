/*
 * Turns each frame's wall-clock time into game time, capping stalls first and applying the time
 * scale afterwards.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(float realSeconds) {
    float dt = _fixedStep > 0 ? _fixedStep : std::clamp(realSeconds, 0.0f, _maximumDelta);
    _unscaledDeltaTime = dt;
    _deltaTime = dt * _timeScale;
    _unscaledTime += dt;
    _time += _deltaTime;
    ++_frameCount;
}

}  // namespace engine
