/*
 * Turns a frame rate into deadlines one period apart, so that work done inside a frame shortens
 * the wait after it. Wait reads the clock and may sleep; Next holds the schedule and does neither,
 * so it can be driven with made-up times.
 */
#include "app/FramePacer.h"

#include <thread>

namespace keyhole {

void FramePacer::SetRate(int framesPerSecond) {
    _rate = framesPerSecond;
    _period = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(1.0 / framesPerSecond))
                                  : Clock::duration::zero();
    _started = false;
}

FramePacer::Clock::duration FramePacer::Next(Clock::time_point now) {
    if (_period == Clock::duration::zero()) return Clock::duration::zero();
    if (!_started) {
        _started = true;
        _deadline = now + _period;
        return Clock::duration::zero();
    }
    // With a 10 ms period and a deadline at 100, a call at 104 moves the deadline to 110, while
    // one at 115 moves it to 125.
    if (now >= _deadline) {
        // Late by less than a frame: keep the rhythm; later than that: start over from now.
        _deadline = now - _deadline < _period ? _deadline + _period : now + _period;
        return Clock::duration::zero();
    }
    const Clock::duration wait = _deadline - now;
    _deadline += _period;
    return wait;
}

FramePacer::Clock::time_point FramePacer::Wait(bool sleep) {
    const Clock::time_point now = Clock::now();
    const Clock::duration wait = Next(now);
    if (sleep && wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    return now + wait;
}

}  // namespace keyhole
