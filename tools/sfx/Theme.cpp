// Composition of the theme. The melody walks a scale, lands on chord tones at the start of
// each bar and resolves every fourth bar; later passes keep the first half of each phrase and
// answer it with new material, so the loop sounds composed rather than random.
#include "tools/sfx/Theme.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tools/sfx/ClipSynth.h"
#include "tools/sfx/Dsp.h"
#include "tools/sfx/Effects.h"
#include "tools/sfx/Voice.h"

namespace sfx {
namespace {

// Compose fills start relative to the bar and Pass shifts it to a position in the whole loop.
struct Note {
    int midi;
    double start;   // seconds
    double length;  // seconds until the note is let go (the release follows)
    double velocity;
};

// A stereo accumulator of fixed length. RenderTheme gives each instrument its own, so that echo
// and room send can differ per instrument before the sum.
class Bus {
public:
    explicit Bus(std::size_t n) : _l(n, 0.0), _r(n, 0.0) {}

    // Mixes a voice in, wrapping past the end so the loop stays periodic.
    void Add(const std::vector<double>& v, double start, double pan) {
        // Constant-power panning: pan -1 .. 1 becomes an angle of 0 .. pi/2, and the squares of
        // the two gains add up to 1. Centre gives cos(pi/4) = 0.707 on both sides, hard left gives
        // 1 and 0.
        const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
        const double gl = std::cos(angle), gr = std::sin(angle);
        const std::size_t n = _l.size();
        // The modulo also catches a start that rounds to exactly n. It needs a buffer that is not
        // empty and a start that is not negative.
        const std::size_t at = static_cast<std::size_t>(std::lround(start * SAMPLE_RATE)) % n;
        std::size_t j = at;
        for (double s : v) {
            _l[j] += s * gl;
            _r[j] += s * gr;
            if (++j == n) j = 0;
        }
    }
    std::vector<double>& Left() { return _l; }
    std::vector<double>& Right() { return _r; }

private:
    std::vector<double> _l, _r;
};

// Renders one note on a copy of the instrument's layer, so the recipe stays untouched. The pitch
// goes into layer.freq while freqScale stays 1.0, which keeps the filter cutoffs where the recipe
// put them whatever note is played.
void Play(Bus& bus, const Instrument& ins, const Note& note, double pan, double cents,
          std::uint64_t seed) {
    Layer layer = ins.layer;
    // RenderVoice counts the release back from the end of the voice, so adding it here makes an
    // unscaled release begin just as note.length runs out.
    layer.duration = note.length + layer.env.release;
    // Fractions of a semitone are allowed: midi 60, octave -1 and 50 cents ask for note 48.5.
    layer.freq = NoteFrequency(note.midi + 12 * ins.octave + cents / 100.0);
    // Zero switches off the layer's pitch sweep, whose ratio would otherwise be taken against the
    // new note frequency.
    layer.to = 0.0;
    bus.Add(RenderVoice(layer, 1.0, ins.gain * note.velocity, seed), note.start, pan);
}

// Octaves collapse and duplicates vanish: 60, 64, 67, 72 become 0, 4, 7.
std::set<int> PitchClasses(const std::vector<int>& chord) {
    std::set<int> pcs;
    for (int n : chord) pcs.insert(n % 12);
    return pcs;
}

// Keeps a random stream, a position in the scale and the bars of pass 0 between calls, so passes
// must be asked for in order from 0. It refers to the recipe without copying it, so the recipe
// must outlive it.
class Melody {
public:
    Melody(const ThemeRecipe& t, double beat) : _t(t), _beat(beat), _rng(MixSeed(t.seed, 77)) {
        _pos = static_cast<int>(t.melodyScale.size()) / 2;
    }

    // The notes of one pass through the progression; bar 0 of the pass starts at `offset`.
    std::vector<Note> Pass(int pass, double offset) {
        std::vector<Note> notes;
        const double bar = _beat * _t.beatsPerBar;
        for (std::size_t b = 0; b < _t.chords.size(); ++b) {
            // With eight chords, a later pass replays bars 0, 1, 4 and 5 from _first and composes
            // 2, 3, 6 and 7 anew.
            const bool answer = pass > 0 && b % 4 >= 2;
            std::vector<Note> barNotes = pass == 0 || answer ? Compose(b) : _first[b];
            if (pass == 0) _first.push_back(barNotes);
            // Shifts a copy, since the notes kept in _first must stay relative to their bar to be
            // reused at another offset.
            for (Note n : barNotes) {
                n.start += offset + static_cast<double>(b) * bar;
                notes.push_back(n);
            }
        }
        return notes;
    }

private:
    // Index of a scale note that is a tone of the chord, near the current one.
    int ChordTone(const std::set<int>& pcs, int maxDistance, bool nearest) {
        std::vector<int> candidates;
        const int size = static_cast<int>(_t.melodyScale.size());
        for (int i = std::max(0, _pos - maxDistance); i <= std::min(size - 1, _pos + maxDistance);
             ++i) {
            if (pcs.contains(_t.melodyScale[static_cast<std::size_t>(i)] % 12))
                candidates.push_back(i);
        }
        // No chord tone within reach: stay on the current note rather than jump.
        if (candidates.empty()) return _pos;
        if (nearest) {  // a cadence settles on the closest chord tone, the lower one on a tie
            // Candidates are in ascending order and min_element keeps the first of equals, so from
            // position 5 index 4 wins over 6.
            return *std::min_element(candidates.begin(), candidates.end(), [&](int a, int b) {
                return std::abs(a - _pos) < std::abs(b - _pos);
            });
        }
        // Relies on Unit() staying below 1; a full 1 would index past the end.
        return candidates[static_cast<std::size_t>(_rng.Unit() *
                                                   static_cast<double>(candidates.size()))];
    }

    // Builds one bar with times counted from its start. Each random draw advances the shared
    // stream, so adding, dropping or reordering one changes all later notes of the same seed.
    std::vector<Note> Compose(std::size_t b) {
        const std::set<int> pcs = PitchClasses(_t.chords[b]);
        const int size = static_cast<int>(_t.melodyScale.size());
        const bool cadence = b % 4 == 3;
        // A cadence bar holds a single note for the whole bar and draws no rhythm; the other bars
        // need at least one rhythm in the recipe.
        std::vector<double> rhythm =
            cadence ? std::vector<double>{static_cast<double>(_t.beatsPerBar)}
                    : _t.melody.rhythms[static_cast<std::size_t>(
                          _rng.Unit() * static_cast<double>(_t.melody.rhythms.size()))];
        std::vector<Note> out;
        double at = 0.0;
        for (std::size_t k = 0; k < rhythm.size(); ++k) {
            if (k == 0) {
                _pos = ChordTone(pcs, cadence ? 2 : 3, cadence);
            } else {
                // Repeated entries are weights: six of the nine are single steps, two are leaps of
                // two and one repeats the note. The 9.0 below must match the length of this table.
                static const int STEPS[] = {-2, -1, -1, 1, 1, 2, 0, -1, 1};
                int step = STEPS[static_cast<std::size_t>(_rng.Unit() * 9.0)];
                // In a scale of 8 notes the walk turns back at 1 and 6: from 6 a step of 1 would
                // reach 7, so it becomes -1 and lands on 5. In very short scales the reversed step
                // can overshoot too, hence the clamp.
                if (_pos + step < 1 || _pos + step > size - 2)
                    step = -step;  // stay inside the range
                _pos = std::clamp(_pos + step, 0, size - 1);
            }
            const double velocity = 0.75 + 0.25 * _rng.Unit();
            // The first note is exempt, so the chord tone is heard at the start of the bar. A rest
            // still moves _pos and takes up its time.
            const bool rest = k > 0 && _rng.Unit() < 0.12;
            if (!rest) {
                out.push_back({_t.melodyScale[static_cast<std::size_t>(_pos)], at * _beat,
                               rhythm[k] * _beat * 0.92, velocity});
            }
            at += rhythm[k];
        }
        return out;
    }

    const ThemeRecipe& _t;
    double _beat;
    Rng _rng;
    int _pos;
    std::vector<std::vector<Note>> _first;
};

}  // namespace

StereoBuffer RenderTheme(const ThemeRecipe& t) {
    const double beat = 60.0 / t.tempo;
    const double bar = beat * t.beatsPerBar;
    const std::size_t bars = t.chords.size() * static_cast<std::size_t>(t.passes);
    // At tempo 120 with 4 beats a bar lasts 2 s, so 8 chords in 2 passes make 32 s. Rounding
    // happens once, on the total, so errors do not add up over the bars.
    const std::size_t n =
        static_cast<std::size_t>(std::lround(static_cast<double>(bars) * bar * SAMPLE_RATE));
    Bus pad(n), bass(n), melodyBus(n), arp(n);
    // Goes up by one for each voice played, which gives each its own noise and modulator phases
    // yet repeats exactly for the same recipe.
    std::uint64_t seed = MixSeed(t.seed, 5);

    for (std::size_t b = 0; b < bars; ++b) {
        const std::vector<int>& chord = t.chords[b % t.chords.size()];
        const int pass = static_cast<int>(b / t.chords.size());
        const double start = static_cast<double>(b) * bar;
        for (std::size_t j = 0; j < chord.size(); ++j) {
            const std::vector<double> detune =
                t.pad.detune.empty() ? std::vector<double>{0.0} : t.pad.detune;
            for (std::size_t v = 0; v < detune.size(); ++v) {
                // Fixed sines scatter the voices between -spread and spread without drawing random
                // numbers; the first voice of the first chord note sits in the centre.
                const double pan = t.pad.spread * std::sin(1.7 * static_cast<double>(j) +
                                                           2.3 * static_cast<double>(v));
                Play(pad, t.pad, {chord[j], start, bar, 1.0}, pan, detune[v], seed++);
            }
        }
        if (pass >= t.bass.fromPass)
            Play(bass, t.bass, {chord[0], start, bar * 0.95, 1.0}, t.bass.pan, 0.0, seed++);
        if (pass >= t.arp.fromPass) {
            // Up and down through the chord, one note per step, alternating a little left and
            // right.
            const int steps = static_cast<int>(std::lround(t.beatsPerBar / t.arp.step));
            const int span = static_cast<int>(chord.size());
            for (int s = 0; s < steps; ++s) {
                // A triad has a cycle of 4 and plays 0, 1, 2, 1, so neither end is doubled. A
                // single-note chord would give 0, and max keeps the modulo valid.
                const int cycle = std::max(1, 2 * span - 2);
                const int k = s % cycle < span ? s % cycle : cycle - s % cycle;
                const double velocity = s == 0 ? 1.0 : 0.7 + 0.2 * std::sin(1.3 * s);
                Play(arp, t.arp,
                     {chord[static_cast<std::size_t>(k)], start + s * t.arp.step * beat,
                      t.arp.step * beat, velocity},
                     s % 2 == 0 ? -t.arp.pan : t.arp.pan, 0.0, seed++);
            }
        }
    }
    Melody melody(t, beat);
    for (int p = 0; p < t.passes; ++p) {
        const double offset = static_cast<double>(p) * static_cast<double>(t.chords.size()) * bar;
        // Passes before fromPass are composed but not played: pass 0 has to fill _first for the
        // later ones.
        for (const Note& note : melody.Pass(p, offset)) {
            if (p >= t.melody.fromPass) Play(melodyBus, t.melody, note, t.melody.pan, 0.0, seed++);
        }
    }

    StereoBuffer out{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0)};
    std::vector<double> sendL(n, 0.0), sendR(n, 0.0);
    const std::pair<Bus*, const Instrument*> buses[] = {
        {&pad, &t.pad}, {&bass, &t.bass}, {&melodyBus, &t.melody}, {&arp, &t.arp}};
    for (auto [bus, ins] : buses) {
        // A copy, so that only the right side gets the longer time and the recipe keeps its own.
        Echo right = ins->echo;
        right.time *= 1.5;  // unequal echo times widen the image
        ApplyEcho(bus->Left(), ins->echo, true);
        ApplyEcho(bus->Right(), right, true);
        // Runs after the echo, so the repeats reach both the dry mix and the room.
        for (std::size_t i = 0; i < n; ++i) {
            out.left[i] += bus->Left()[i];
            out.right[i] += bus->Right()[i];
            sendL[i] += bus->Left()[i] * ins->roomSend;
            sendR[i] += bus->Right()[i] * ins->roomSend;
        }
    }
    const std::vector<double> wetL = RoomWet(sendL, t.room, true, 0);
    const std::vector<double> wetR = RoomWet(sendR, t.room, true, 23);
    for (std::size_t i = 0; i < n; ++i) {
        out.left[i] += t.room.mix * wetL[i];
        out.right[i] += t.room.mix * wetR[i];
    }
    RemoveDc(out.left, true);
    RemoveDc(out.right, true);
    // Comes last, because any later change to the samples would move the peak away from peakDb.
    Normalise({&out.left, &out.right}, t.peakDb);
    return out;
}

}  // namespace sfx
