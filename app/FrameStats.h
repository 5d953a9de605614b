// Frame times of a run (--stats): how long each frame's update and drawing took, reported as
// percentiles at exit, when the first frame reached the screen, and the process's resident
// memory every MEMORY_EVERY frames (so a long run shows whether it grows).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace keyhole {

struct Percentiles {
    double p50 = 0, p90 = 0, p99 = 0, max = 0;  // milliseconds
    std::size_t count = 0;
};

class FrameStats {
public:
    // Nearest-rank percentiles of the samples (milliseconds); zeros when there are none.
    static Percentiles Of(std::vector<double> samples);

    void AddUpdate(double ms) { _update.push_back(ms); }
    void AddRender(double ms) { _render.push_back(ms); }
    void AddFrame(double ms);
    double LastFrame() const { return _frame.empty() ? 0 : _frame.back(); }
    void SetFirstFrame(double msSinceStart) {
        if (!_firstFrame) _firstFrame = msSinceStart;
    }
    std::optional<double> firstFrame() const { return _firstFrame; }

    // A few lines for the terminal.
    std::string Report() const;

    static constexpr std::size_t MEMORY_EVERY = 1000;
    // This process's resident and peak resident bytes (0 where the system does not say).
    static std::size_t ResidentBytes();
    static std::size_t PeakResidentBytes();

private:
    std::vector<double> _update, _render, _frame;
    std::vector<std::pair<std::size_t, std::size_t>> _resident;  // frame, bytes
    std::optional<double> _firstFrame;
};

// Milliseconds between two clock readings.
inline double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace keyhole
