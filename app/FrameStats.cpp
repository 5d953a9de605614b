/*
 * Collects frame timings and memory readings while the program runs and turns them into a text
 * report. Samples are stored raw as they come; sorting and ranking wait until Report. Memory
 * figures come from the Linux /proc files, with 0 standing for a reading that could not be had.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

namespace keyhole {

std::size_t FrameStats::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    // The first two numbers are counted in pages, hence the multiplication by the page size below.
    if (!(statm >> total >> resident)) return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t FrameStats::PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;  // kB
    return 0;
}

void FrameStats::AddFrame(double ms) {
    _frame.push_back(ms);
    // The frame is already counted here, so readings fall on frames 1, 1000, 2000 and so on.
    if (_frame.size() == 1 || _frame.size() % MEMORY_EVERY == 0)
        _resident.emplace_back(_frame.size(), ResidentBytes());
}

Percentiles FrameStats::Of(std::vector<double> samples) {
    Percentiles p;
    p.count = samples.size();
    if (samples.empty()) return p;
    // Sorts a copy: the parameter is taken by value, and LastFrame needs the stored samples in
    // order of arrival.
    std::sort(samples.begin(), samples.end());
    auto rank = [&](double q) {
        const auto n = static_cast<double>(samples.size());
        // For 10 samples p50 gives ceil(5) - 1 = index 4 and p99 gives ceil(9.9) - 1 = index 9,
        // the largest.
        const auto i = static_cast<std::size_t>(std::max(1.0, std::ceil(q * n))) - 1;
        return samples[std::min(i, samples.size() - 1)];
    };
    p.p50 = rank(0.50);
    p.p90 = rank(0.90);
    p.p99 = rank(0.99);
    p.max = samples.back();
    return p;
}

std::string FrameStats::Report() const {
    std::string out;
    char line[160];
    auto row = [&](const char* name, const std::vector<double>& samples) {
        const Percentiles p = Of(samples);
        std::snprintf(line, sizeof line,
                      "  %-7s p50 %7.3f  p90 %7.3f  p99 %7.3f  max %7.3f ms  (%zu frames)\n", name,
                      p.p50, p.p90, p.p99, p.max, p.count);
        out += line;
    };
    out += "keyhole: frame times\n";
    row("update", _update);
    row("render", _render);
    row("frame", _frame);
    if (_firstFrame) {
        std::snprintf(line, sizeof line, "  first frame on screen %.1f ms after start\n",
                      *_firstFrame);
        out += line;
    }
    if (!_resident.empty()) {
        auto mb = [](std::size_t bytes) { return static_cast<double>(bytes) / 1048576.0; };
        out += "  resident memory (MB) after frame";
        for (const auto& [frame, bytes] : _resident) {
            std::snprintf(line, sizeof line, " %zu: %.1f", frame, mb(bytes));
            out += line;
        }
        // These two are read at the moment of the report, not taken from the stored readings.
        std::snprintf(line, sizeof line, "; at exit %.1f, peak %.1f\n", mb(ResidentBytes()),
                      mb(PeakResidentBytes()));
        out += line;
    }
    return out;
}

}  // namespace keyhole
