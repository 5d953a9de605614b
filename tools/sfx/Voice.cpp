// Renders a voice sample by sample: oscillator (or noise, or a plucked string), envelope per
// partial, filters with swept cutoffs, saturation and tremolo.
#include "tools/sfx/Voice.h"

#include <algorithm>
#include <cmath>

#include "tools/sfx/Dsp.h"

namespace sfx {
namespace {

// A modulator's value in -1 .. 1 at time t.
class Modulator {
public:
    // The starting phase and both ends of the first random segment come from the seed, so voices
    // with different seeds do not wobble in step.
    Modulator(const Modulation& m, std::uint64_t seed) : _m(m), _rng(seed) {
        _phase = _rng.Unit();
        _a = _rng.Signed();
        _b = _rng.Signed();
    }
    bool Active() const { return _m.rate > 0.0 && _m.depth > 0.0; }
    double Depth() const { return _m.depth; }
    // Advances by `samples` samples and returns the new value.
    double Next(int samples = 1) {
        // With rate or depth at zero the state stands still and no random numbers are drawn.
        if (!Active()) return 0.0;
        const double dt = _m.rate * samples / SAMPLE_RATE;
        if (!_m.random) {
            _phase = Wrap01(_phase + dt);
            return SineWave(_phase);
        }
        _phase += dt;
        // One call may cross several segments: a phase of 2.3 draws two new targets and leaves
        // 0.3. Taking the old target as the new start keeps the curve unbroken.
        while (_phase >= 1.0) {
            _phase -= 1.0;
            _a = _b;
            _b = _rng.Signed();
        }
        const double s = 0.5 - 0.5 * std::cos(std::numbers::pi * _phase);  // smooth step
        return _a + (_b - _a) * s;
    }

private:
    Modulation _m;
    Rng _rng;
    double _phase = 0.0;
    double _a = 0.0;
    double _b = 0.0;
};

// An explicit duration wins and is the same for all partials. Otherwise scale stretches decay and
// release but not the attack: 0.01 + (0.3 + 0.1) * 0.5 = 0.21 s.
double PartialDuration(const Layer& l, double scale) {
    if (l.duration > 0.0) return l.duration;
    return l.env.attack + (l.env.decay + l.env.release) * scale;
}

// Level at time t of a partial that ends at `end`. The release multiplies whatever level the
// earlier stages give, so a voice let go in mid-decay fades from there without a jump.
double EnvelopeAt(const Envelope& e, double t, double end, double scale) {
    const double decay = e.decay * scale;
    const double release = e.release * scale;
    double level;
    // With no attack this test fails from t = 0 on, so the division by zero is never reached.
    if (t < e.attack) {
        level = t / e.attack;
    } else if (decay > 0.0 && t < e.attack + decay) {
        const double x = (t - e.attack) / decay;
        level = e.sustain + (1.0 - e.sustain) * Shape(1.0 - x, e.curve);
    } else {
        level = e.sustain;
    }
    // A release longer than the voice is squeezed into it: with an end of 0.2 s and a release of
    // 0.5 s the fade starts at 0 and takes 0.2 s.
    const double releaseStart = std::max(0.0, end - release);
    if (t >= end) return 0.0;
    if (release > 0.0 && t > releaseStart) {
        level *= Shape(1.0 - (t - releaseStart) / (end - releaseStart), e.curve);
    }
    return level;
}

// Running state of one filter. It points into the layer, which must outlive it, and has four
// one-pole stages, so Filter::poles may be at most 4.
struct FilterState {
    const Filter* filter;
    OnePole stages[4];
    BandPass band;
    Modulator lfo;
    double coefficient = 0.0;  // one-pole stages
};

// Filter cutoffs move at control rate: far cheaper, and 0.7 ms steps are inaudible.
constexpr int CONTROL_BLOCK = 32;

double Oscillate(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine:
            return SineWave(phase);
        case Wave::Square:
            return SquareWave(phase, std::min(dt, 0.5), duty);
        case Wave::Saw:
            return SawWave(phase, std::min(dt, 0.5));
        case Wave::Triangle:
            return TriangleWave(phase);
        case Wave::Noise:
        case Wave::Pluck:
            break;
    }
    return 0.0;
}

}  // namespace

// The scale starts at 1, so partials that decay faster never shorten the voice; decays of 0.5 and
// 2 give 2.
double VoiceDuration(const Layer& layer) {
    double scale = 1.0;
    for (const Partial& p : layer.partials) scale = std::max(scale, p.decay);
    return PartialDuration(layer, scale);
}

std::vector<double> RenderVoice(const Layer& l, double freqScale, double gain, std::uint64_t seed) {
    const std::size_t n = static_cast<std::size_t>(std::lround(VoiceDuration(l) * SAMPLE_RATE));
    std::vector<double> out(n, 0.0);
    // Noise, vibrato, tremolo and each filter get separate streams, so adding a filter does not
    // change the noise. Filter numbers start at 10 to keep clear of the others.
    Rng noise(MixSeed(seed, 1));
    Modulator vibrato(l.vibrato, MixSeed(seed, 2));
    Modulator tremolo(l.tremolo, MixSeed(seed, 3));
    std::vector<FilterState> filters;
    for (std::size_t i = 0; i < l.filters.size(); ++i) {
        filters.push_back(
            {&l.filters[i], {}, {}, Modulator(l.filters[i].lfo, MixSeed(seed, 10 + i))});
    }
    std::vector<Partial> partials = l.partials;
    // Guarantees at least one entry, which the noise and pluck branches rely on when they read
    // partials[0] and ends[0].
    if (partials.empty()) partials.push_back({});
    std::vector<double> phases(partials.size(), 0.0);
    std::vector<double> ends;
    for (const Partial& p : partials) ends.push_back(PartialDuration(l, p.decay));
    double fmPhase = 0.0;

    // Noise: linear interpolation between random values taken at the noise rate.
    double noisePhase = 0.0, noiseA = noise.Signed(), noiseB = noise.Signed();
    // Plucked string (Karplus-Strong): a noise burst circulating in a damped delay line.
    std::vector<double> string;
    std::size_t stringPos = 0;
    if (l.wave == Wave::Pluck) {
        // One slot per sample of the period: at 44100 samples a second, 441 Hz needs 100. The
        // length is fixed here, so sweep and vibrato do not bend a plucked string, and its
        // frequency must be above zero.
        string.resize(std::max<std::size_t>(
            2, static_cast<std::size_t>(std::lround(SAMPLE_RATE / (l.freq * freqScale)))));
        for (double& s : string) s = noise.Signed();
    }
    // Factor applied on each trip round the string: damping 0 gives 0.9995 and 1 gives 0.9795,
    // which dies away much sooner.
    const double stringLoss = 0.9995 - 0.02 * l.damping;

    const double duration = static_cast<double>(n) / SAMPLE_RATE;
    const double sweepTime = l.sweep > 0.0 ? l.sweep : std::max(duration, 1e-6);
    // The sweep is geometric, so equal times cover equal intervals: from 200 to 800 the ratio is 4
    // and halfway stands at 400. Past sweepTime the pitch holds.
    const double sweepRatio = l.to > 0.0 && l.freq > 0.0 ? l.to / l.freq : 1.0;
    // Scales the tanh curve so that an input of 1 still comes out as 1, however hard the drive.
    const double driveNorm = l.drive > 0.0 ? 1.0 / std::tanh(l.drive) : 1.0;

    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double progress = t / std::max(duration, 1e-6);
        double freq = l.freq * freqScale;
        if (sweepRatio != 1.0) freq *= std::pow(sweepRatio, std::min(t / sweepTime, 1.0));
        // Depth is in semitones: 12 swings a full octave each way.
        if (vibrato.Active()) freq *= std::exp2(vibrato.Depth() * vibrato.Next() / 12.0);

        double x = 0.0;
        if (l.wave == Wave::Noise) {
            // Without a frequency each sample is a fresh random value; otherwise the frequency
            // sets how often a new one is drawn.
            if (freq <= 0.0) {
                x = noise.Signed();
            } else {
                // The cap keeps the phase below 2, so subtracting 1 once is enough.
                noisePhase += std::min(freq / SAMPLE_RATE, 1.0);
                if (noisePhase >= 1.0) {
                    noisePhase -= 1.0;
                    noiseA = noiseB;
                    noiseB = noise.Signed();
                }
                x = noiseA + (noiseB - noiseA) * noisePhase;
            }
            x *= EnvelopeAt(l.env, t, ends[0], partials[0].decay);
        } else if (l.wave == Wave::Pluck) {
            const std::size_t next = (stringPos + 1) % string.size();
            x = string[stringPos];
            // Averaging neighbouring samples wears down high frequencies faster than low ones, so
            // the tone darkens as it rings.
            string[stringPos] = stringLoss * 0.5 * (string[stringPos] + string[next]);
            stringPos = next;
            x *= EnvelopeAt(l.env, t, ends[0], partials[0].decay);
        } else {
            double pm = 0.0;
            if (l.fm.ratio > 0.0) {
                // A negative indexTo means no sweep, and the index stays constant.
                const double index = l.fm.indexTo >= 0.0
                                         ? l.fm.index + (l.fm.indexTo - l.fm.index) * progress
                                         : l.fm.index;
                fmPhase = Wrap01(fmPhase + freq * l.fm.ratio / SAMPLE_RATE);
                // Phases are counted in cycles, so the index in radians is divided by TWO_PI.
                pm = index * SineWave(fmPhase) / TWO_PI;
            }
            for (std::size_t k = 0; k < partials.size(); ++k) {
                const double f = freq * partials[k].ratio;
                if (f >= SAMPLE_RATE * 0.48) continue;  // above Nyquist: would only alias
                const double dt = f / SAMPLE_RATE;
                // Adding up steps, rather than multiplying f by t, keeps the wave continuous while
                // the frequency moves. The modulation pm is added only when reading and never
                // stored.
                phases[k] = Wrap01(phases[k] + dt);
                const double env = EnvelopeAt(l.env, t, ends[k], partials[k].decay);
                if (env > 0.0)
                    x += partials[k].gain * env *
                         Oscillate(l.wave, Wrap01(phases[k] + pm), dt, l.duty);
            }
        }

        for (FilterState& fs : filters) {
            const Filter& f = *fs.filter;
            // True at i = 0, so coefficients are set before the first sample is filtered.
            if (i % CONTROL_BLOCK == 0) {
                double cutoff =
                    f.freq * freqScale;  // a higher-pitched repeat has brighter filters too
                // Follows progress through the whole voice, not the layer's sweep time.
                if (f.to > 0.0) cutoff *= std::pow(f.to / f.freq, progress);
                if (fs.lfo.Active())
                    cutoff *= std::exp2(fs.lfo.Depth() * fs.lfo.Next(CONTROL_BLOCK));
                cutoff = std::clamp(cutoff, 10.0, SAMPLE_RATE * 0.45);
                if (f.kind == FilterKind::BandPass) {
                    fs.band.SetCutoff(cutoff, f.q);
                } else {
                    fs.coefficient = OnePole::Coefficient(cutoff);
                }
            }
            if (f.kind == FilterKind::BandPass) {
                x = fs.band.Process(x);
            } else {
                // The stages run in series, each with its own memory, and share one coefficient.
                for (int s = 0; s < f.poles; ++s) {
                    x = f.kind == FilterKind::LowPass ? fs.stages[s].Low(x, fs.coefficient)
                                                      : fs.stages[s].High(x, fs.coefficient);
                }
            }
        }
        if (l.drive > 0.0) x = std::tanh(l.drive * x) * driveNorm;
        // Tremolo only lowers the level: depth 0.4 moves the gain between 0.6 and 1.
        if (tremolo.Active()) x *= 1.0 - tremolo.Depth() * (0.5 + 0.5 * tremolo.Next());
        out[i] = x * gain;
    }
    return out;
}

}  // namespace sfx
