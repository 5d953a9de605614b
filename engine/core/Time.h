// The game clock: scaled and unscaled time, the last frame's duration, the frame count, and a
// fixed-step mode so a headless run repeats exactly.
#pragma once

namespace engine {

class Time {
public:
    // Seconds since the last frame, scaled by timeScale (0 while paused).
    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled and unscaled seconds since the scene started.
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    long frameCount() const { return _frameCount; }

    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    // With a fixed step every frame lasts exactly this long, whatever the wall clock says.
    void SetFixedStep(float seconds) { _fixedStep = seconds; }
    float fixedStep() const { return _fixedStep; }
    // Longest frame the game clock accepts; a stall (debugger, window drag) counts as this.
    void SetMaximumDeltaTime(float seconds) { _maximumDelta = seconds; }

    // Starts the next frame; `realSeconds` is the wall-clock time since the last one.
    void Advance(float realSeconds);

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    long _frameCount = 0;
    float _timeScale = 1;
    float _fixedStep = 0;
    float _maximumDelta = 1.0f / 3.0f;
};

}  // namespace engine
