// Frame times of a run (--stats): how long each frame's update and drawing took, reported as
// percentiles at exit, and when the first frame reached the screen.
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
    void AddFrame(double ms) { _frame.push_back(ms); }
    double LastFrame() const { return _frame.empty() ? 0 : _frame.back(); }
    void SetFirstFrame(double msSinceStart) {
        if (!_firstFrame) _firstFrame = msSinceStart;
    }
    std::optional<double> firstFrame() const { return _firstFrame; }

    // A few lines for the terminal.
    std::string Report() const;

private:
    std::vector<double> _update, _render, _frame;
    std::optional<double> _firstFrame;
};

// Milliseconds between two clock readings.
inline double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace keyhole
