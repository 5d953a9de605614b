// Effects keep their state across two runs over a circular buffer: the first run fills the
// delay lines with the end of the loop, the second writes the output, so the result is periodic.
#include "tools/sfx/Effects.h"

#include <algorithm>
#include <cmath>

#include "tools/sfx/Dsp.h"

namespace sfx {
namespace {

// Applies echo, reverb and DC removal by feeding a buffer, sample by sample, through a step
// function that keeps its state in captured variables. For a circular buffer the first run only
// warms up that state: its results are dropped and the buffer stays unchanged, so the second run
// sees the same input. The echo and the reverb's filters are built on one ring-buffer delay, which
// must be read before it is written at each sample.
template <typename Step>
void Run(std::vector<double>& x, bool circular, Step step) {
    if (circular) {
        for (double v : x) step(v);
    }
    for (double& v : x) v = step(v);
}

// Read returns the value written a full length ago: with length 3, after writing 1, 2, 3 it gives
// 1. Write overwrites that slot and moves on. The minimum length of 1 keeps the first access
// within the line.
class Delay {
public:
    explicit Delay(std::size_t length) : _line(std::max<std::size_t>(length, 1), 0.0) {}
    double Read() const { return _line[_pos]; }
    void Write(double v) {
        _line[_pos] = v;
        if (++_pos == _line.size()) _pos = 0;
    }

private:
    std::vector<double> _line;
    std::size_t _pos = 0;
};

// Freeverb-style comb with a damped feedback path.
class Comb {
public:
    Comb(std::size_t length, double feedback, double damp)
        : _delay(length), _feedback(feedback), _damp(damp) {}
    // The output is the delayed signal alone, so the input is first heard after the full delay.
    // Damp 0 feeds it back unfiltered; damp 1 holds the store at zero and leaves a single repeat.
    double Process(double x) {
        const double y = _delay.Read();
        _store = y * (1.0 - _damp) + _store * _damp;
        _delay.Write(x + _store * _feedback);
        return y;
    }

private:
    Delay _delay;
    double _feedback;
    double _damp;
    double _store = 0.0;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : _delay(length) {}
    double Process(double x) {
        const double b = _delay.Read();
        _delay.Write(x + b * 0.5);
        return b - x;
    }

private:
    Delay _delay;
};

}  // namespace

void ApplyEcho(std::vector<double>& x, const Echo& echo, bool circular) {
    if (echo.time <= 0.0 || echo.mix <= 0.0) return;
    // The delay in whole samples: 0.25 s is 11025.
    Delay line(static_cast<std::size_t>(std::lround(echo.time * SAMPLE_RATE)));
    OnePole damp;
    const double a = OnePole::Coefficient(echo.damp);
    Run(x, circular, [&](double in) {
        const double delayed = line.Read();
        // The low pass sits in the feedback path, so the first echo is undamped and each later one
        // is duller.
        line.Write(in + echo.feedback * damp.Low(delayed, a));
        return in + echo.mix * delayed;
    });
}

// Eight combs in parallel build the decay and four all-passes in series thicken it. When the room
// is off, the result is silence of the same length, so callers can still mix it by index. At size
// 1 the delays scale by 1.2 (1116 becomes 1339 samples) and feedback is 0.96, still below 1 so the
// tail dies away.
std::vector<double> RoomWet(const std::vector<double>& x, const Room& room, bool circular,
                            int spread) {
    std::vector<double> wet = x;
    if (room.size <= 0.0 || room.mix <= 0.0) {
        std::fill(wet.begin(), wet.end(), 0.0);
        return wet;
    }
    static const int COMBS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int ALLPASSES[] = {556, 441, 341, 225};
    const double scale = 0.5 + 0.7 * room.size;
    const double feedback = 0.70 + 0.26 * room.size;
    std::vector<Comb> combs;
    for (int c : COMBS)
        combs.emplace_back(static_cast<std::size_t>((c + spread) * scale), feedback, room.damp);
    std::vector<AllPass> passes;
    for (int p : ALLPASSES) passes.emplace_back(static_cast<std::size_t>(p + spread));
    Run(wet, circular, [&](double in) {
        double sum = 0.0;
        for (Comb& c : combs) sum += c.Process(in * 0.1);
        for (AllPass& p : passes) sum = p.Process(sum);
        return sum;
    });
    return wet;
}

// A one-pole high pass at about 15 Hz. For a constant input the difference term is zero, and the
// output shrinks by r (about 0.998) per sample.
void RemoveDc(std::vector<double>& x, bool circular) {
    double prevIn = 0.0, prevOut = 0.0;
    const double r = 1.0 - TWO_PI * 15.0 / SAMPLE_RATE;
    Run(x, circular, [&](double in) {
        // Needs the previous input, so prevIn is updated afterwards.
        prevOut = in - prevIn + r * prevOut;
        prevIn = in;
        return prevOut;
    });
}

}  // namespace sfx
