// Clip rendering. Repeats draw their jitter from a generator of their own layer, so editing
// one layer of a recipe leaves the others sample-for-sample the same.
#include "tools/sfx/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/sfx/Dsp.h"
#include "tools/sfx/Effects.h"
#include "tools/sfx/Voice.h"

namespace sfx {
namespace {

// Renders a clip in stages: each repeat of a layer becomes its own buffer with a start time, the
// buffers are summed into one, and the effects, trimming, fades and peak scaling then work on that
// sum. Random values come from seeds derived from the recipe's seed, so the same recipe gives the
// same samples. Looping clips take a different path: voices and effect tails wrap round to the
// head, and trimming and fading are skipped because they would break the seam. Scaling comes last,
// so the requested peak holds for the finished samples.
struct Instance {
    double start;
    std::vector<double> samples;
};

// Each repeat draws pitch, gain and time jitter in that order, even when an amount is zero, so
// changing one amount leaves the other draws alone. Reordering the draws would change existing
// clips.
std::vector<Instance> RenderInstances(const ClipRecipe& c) {
    std::vector<Instance> out;
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const Layer& l = c.layers[li];
        const Repeat& r = l.repeat;
        Rng jitter(MixSeed(c.seed, 1000 + li));
        double t = l.start;
        double interval = r.interval;
        for (int i = 0; i < r.count; ++i) {
            const double step =
                r.steps.empty() ? 0.0 : r.steps[static_cast<std::size_t>(i) % r.steps.size()];
            // Semitones add up here and become a frequency ratio below: 12 gives 2.0, -12 gives
            // 0.5.
            const double semis = r.pitchStep * i + step + r.pitchJitter * jitter.Signed();
            const double gain =
                l.gain * std::pow(r.gainStep, i) * (1.0 - r.gainJitter * jitter.Unit());
            // Jitter moves this start but not t, so errors don't accumulate. The clamp keeps the
            // later conversion to an unsigned index valid.
            const double start = std::max(0.0, t + r.timeJitter * jitter.Signed());
            out.push_back({start, RenderVoice(l, std::pow(2.0, semis / 12.0), gain,
                                              MixSeed(c.seed, li * 100003 + i))});
            // With interval 0.1 and intervalStep 0.5, the unjittered starts are 0, 0.1 and 0.15 s
            // after the layer's start.
            t += interval;
            interval *= r.intervalStep;
        }
    }
    return out;
}

double EffectTail(const ClipRecipe& c) {
    double tail = 0.0;
    if (c.echo.time > 0.0 && c.echo.mix > 0.0) {
        // Counts the echoes until the feedback has fallen to a thousandth (-60 dB). Feedback 0.3
        // gives about 5.7, so a 0.25 s echo adds about 1.7 s.
        const double repeats =
            c.echo.feedback > 0.0 ? std::log(0.001) / std::log(c.echo.feedback) : 1.0;
        tail += std::min(c.echo.time * (repeats + 1.0), 4.0);
    }
    if (c.room.size > 0.0 && c.room.mix > 0.0) tail += 0.5 + 2.5 * c.room.size;
    return tail;
}

// Raised-cosine ramps that bring the first and last samples to exactly zero. Each ramp is capped
// at the buffer's length; on a short clip they may overlap, and both gains then apply.
void Fade(std::vector<double>& x, double fadeIn, double fadeOut) {
    const std::size_t in = std::min(x.size(), static_cast<std::size_t>(fadeIn * SAMPLE_RATE));
    const std::size_t out = std::min(x.size(), static_cast<std::size_t>(fadeOut * SAMPLE_RATE));
    for (std::size_t i = 0; i < in; ++i) {
        x[i] *= 0.5 -
                0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(in));
    }
    for (std::size_t i = 0; i < out; ++i) {
        x[x.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                                    static_cast<double>(out));
    }
}

}  // namespace

void Normalise(std::vector<std::vector<double>*> channels, double peakDb) {
    double peak = 0.0;
    for (const auto* ch : channels) {
        for (double v : *ch) peak = std::max(peak, std::abs(v));
    }
    // Stops before dividing by a peak of zero or scaling by an infinite one.
    if (!(peak > 1e-9) || !std::isfinite(peak))
        throw std::runtime_error("the recipe renders silence");
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (auto* ch : channels) {
        for (double& v : *ch) v *= gain;
    }
}

std::vector<double> RenderClip(const ClipRecipe& c) {
    std::vector<Instance> instances = RenderInstances(c);
    double end = 0.0;
    for (const Instance& inst : instances) {
        end = std::max(end, inst.start + static_cast<double>(inst.samples.size()) / SAMPLE_RATE);
    }
    const double length = c.length > 0.0 ? c.length : end + EffectTail(c);
    // At least one sample, so the modulo below never divides by zero.
    const std::size_t n =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(length * SAMPLE_RATE)));
    std::vector<double> x(n, 0.0);
    for (const Instance& inst : instances) {
        const std::size_t at = static_cast<std::size_t>(std::lround(inst.start * SAMPLE_RATE));
        for (std::size_t i = 0; i < inst.samples.size(); ++i) {
            if (c.loop) {
                // In a loop of 10 samples, a voice starting at 9 writes to 9, 0, 1 and so on; a
                // voice longer than the loop overlaps itself.
                x[(at + i) % n] += inst.samples[i];
            } else if (at + i < n) {
                x[at + i] += inst.samples[i];
            }
        }
    }
    ApplyEcho(x, c.echo, c.loop);
    if (c.room.size > 0.0) {
        const std::vector<double> wet = RoomWet(x, c.room, c.loop, 0);
        for (std::size_t i = 0; i < n; ++i) x[i] += c.room.mix * wet[i];
    }
    RemoveDc(x, c.loop);

    if (!c.loop && c.length <= 0.0) {  // drop the inaudible end of the tails
        double peak = 0.0;
        for (double v : x) peak = std::max(peak, std::abs(v));
        // Drops samples more than 60 dB below the peak, then gives back up to 10 ms (441 samples)
        // for the fade-out.
        std::size_t last = n;
        while (last > 1 && std::abs(x[last - 1]) < peak * 1e-3) --last;
        x.resize(std::min(n, last + static_cast<std::size_t>(0.01 * SAMPLE_RATE)));
    }
    if (!c.loop)
        Fade(x, c.fadeIn, c.fadeOut);  // before normalising: a click's peak may lie in the fade
    Normalise({&x}, c.peakDb);
    return x;
}

}  // namespace sfx
