#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace keyhole {

Percentiles FrameStats::Of(std::vector<double> samples) {
    Percentiles p;
    p.count = samples.size();
    if (samples.empty()) return p;
    std::sort(samples.begin(), samples.end());
    auto rank = [&](double q) {
        const auto n = static_cast<double>(samples.size());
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
    return out;
}

}  // namespace keyhole
