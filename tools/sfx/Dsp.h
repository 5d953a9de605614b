// Small signal-processing primitives of the sound synthesiser: seeded noise, band-limited
// oscillators, one-pole and state-variable filters. Everything is deterministic.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace sfx {

constexpr double SAMPLE_RATE = 44100.0;
constexpr double TWO_PI = 2.0 * std::numbers::pi;

// splitmix64: fast, well mixed and identical on every platform (std distributions are not).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Uniform in [-1, 1).
    double Signed() { return 2.0 * Unit() - 1.0; }

private:
    std::uint64_t _state;
};

inline std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b) {
    Rng r(a * 0x100000001B3ULL ^ (b + 0x9E3779B97F4A7C15ULL));
    return r.Next();
}

// PolyBLEP residual: removes most of the aliasing of the naive saw and square edges.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double Wrap01(double x) {
    return x - std::floor(x);
}

inline double SineWave(double phase) {
    return std::sin(TWO_PI * phase);
}

inline double SawWave(double phase, double dt) {
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}

inline double SquareWave(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    v -= PolyBlep(Wrap01(phase + 1.0 - duty), dt);
    return v;
}

inline double TriangleWave(double phase) {
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

// One-pole low pass; the high pass is the input minus it. 6 dB per octave: gentle on purpose.
class OnePole {
public:
    static double Coefficient(double cutoff) {
        return 1.0 - std::exp(-TWO_PI * cutoff / SAMPLE_RATE);
    }
    double Low(double x, double a) {
        _y += a * (x - _y);
        return _y;
    }
    double High(double x, double a) { return x - Low(x, a); }

private:
    double _y = 0.0;
};

// Topology-preserving state-variable filter (band pass), stable under fast cutoff sweeps.
class BandPass {
public:
    void SetCutoff(double cutoff, double q) {
        _g = std::tan(std::numbers::pi * cutoff / SAMPLE_RATE);
        _k = 1.0 / q;
        _a1 = 1.0 / (1.0 + _g * (_g + _k));
    }
    double Process(double x) {
        const double v3 = x - _ic2;
        const double v1 = _a1 * _ic1 + _g * _a1 * v3;
        const double v2 = _ic2 + _g * v1;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        return v1 * _k;  // unity gain at the centre frequency
    }

private:
    double _g = 0.0, _k = 1.0, _a1 = 1.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

// x^curve, with the common whole-number shapes done without pow.
inline double Shape(double x, double curve) {
    if (curve == 1.0) return x;
    if (curve == 2.0) return x * x;
    if (curve == 3.0) return x * x * x;
    return std::pow(x, curve);
}

}  // namespace sfx
