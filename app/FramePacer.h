// Keeps a window's frames at the game's target rate: waits out what is left of each frame.
// With vsync the present already waits for the display, and the pacer only caps a faster one.
// A frame that ran late starts the schedule afresh instead of hurrying the next ones.
#pragma once

#include <chrono>

namespace keyhole {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond = 60) { SetRate(framesPerSecond); }
    // 0 or less: no limit.
    void SetRate(int framesPerSecond);
    int rate() const { return _rate; }

    // When the frame that starts now should end; waits until then when `sleep`.
    Clock::time_point Wait(bool sleep = true);
    // The wait Wait would do at `now` (for tests), and advances the schedule.
    Clock::duration Next(Clock::time_point now);

private:
    int _rate = 60;
    Clock::duration _period{};
    Clock::time_point _deadline{};
    bool _started = false;
};

}  // namespace keyhole
