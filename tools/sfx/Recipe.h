// The recipe language of the sound synthesiser: what a clip or the theme is made of, read from
// a small JSON file (comments allowed). Times in seconds, frequencies in Hz, pitch in semitones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sfx {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pluck };

// A slow modulator: a sine LFO or, with random set, a smoothly interpolated random walk.
struct Modulation {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // semitones (pitch), octaves (filter cutoff) or 0..1 (amplitude)
    bool random = false;
};

struct Envelope {
    double attack = 0.004;
    double decay = 0.0;    // time from full level down to the sustain level
    double sustain = 1.0;  // 0..1
    double release = 0.02;
    double curve = 3.0;  // decay and release shape: 1 linear, higher falls faster at first
};

enum class FilterKind { LowPass, HighPass, BandPass };

struct Filter {
    FilterKind kind = FilterKind::LowPass;
    double freq = 1000.0;
    double to = 0.0;  // cutoff at the end of the voice (exponential sweep); 0 keeps freq
    int poles = 1;    // one-pole stages in series (low and high pass)
    double q = 1.0;   // band pass only
    Modulation lfo;   // depth in octaves
};

struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
    double decay = 1.0;  // scales the envelope's decay and release for this partial
};

struct FrequencyModulation {
    double ratio = 0.0;     // modulator frequency / carrier frequency; 0 = off
    double index = 0.0;     // peak phase deviation in radians at the start of the voice
    double indexTo = -1.0;  // at the end; negative keeps index
};

// Plays the layer several times: sequences (steps), repeats with seeded jitter.
struct Repeat {
    int count = 1;
    double interval = 0.1;
    double intervalStep = 1.0;  // each interval is the previous one times this (bounces)
    double timeJitter = 0.0;    // +- seconds
    double pitchJitter = 0.0;   // +- semitones
    double gainJitter = 0.0;    // 0..1, fraction of the gain taken away at random
    double gainStep = 1.0;      // gain multiplier per repeat
    double pitchStep = 0.0;     // semitones added per repeat
    std::vector<double> steps;  // semitone offsets, one per repeat (cycled)
};

struct Layer {
    Wave wave = Wave::Sine;
    double freq = 440.0;   // for noise: 0 is white noise, more is sample-and-hold at that rate
    double to = 0.0;       // frequency at the end of the sweep; 0 keeps freq
    double sweep = 0.0;    // sweep time; 0 sweeps over the whole voice
    double duty = 0.5;     // square only
    double damping = 0.5;  // pluck only: 0 rings long, 1 dies fast
    double start = 0.0;
    double duration = 0.0;  // 0: attack + decay + release
    double gain = 1.0;
    double drive = 0.0;  // soft saturation amount, 0 = clean
    Envelope env;
    Modulation vibrato;
    Modulation tremolo;
    std::vector<Filter> filters;
    std::vector<Partial> partials;  // empty: one partial at ratio 1
    FrequencyModulation fm;
    Repeat repeat;
};

struct Echo {
    double time = 0.0;  // 0 = off
    double feedback = 0.3;
    double mix = 0.3;
    double damp = 3000.0;  // low pass in the feedback path, Hz
};

struct Room {
    double size = 0.0;  // 0 = off; about 0.2 (small room) to 1 (hall)
    double damp = 0.4;
    double mix = 0.2;
};

struct ClipRecipe {
    double length = 0.0;  // 0: until the last layer ends plus the effect tails, trimmed
    bool loop = false;    // rendered periodic so a looping source has no seam; needs length
    double peakDb = -3.0;
    std::uint64_t seed = 1;
    double fadeIn = 0.002;
    double fadeOut = 0.015;
    std::vector<Layer> layers;
    Echo echo;
    Room room;
};

// An instrument of the theme: a layer played at the notes the composer chooses.
struct Instrument {
    Layer layer;
    double gain = 0.2;
    int octave = 0;                            // added to the notes it is given
    std::vector<double> detune;                // cents; one voice per entry (pads)
    double spread = 0.0;                       // stereo width of the voices, 0..1
    double pan = 0.0;                          // -1 left .. 1 right
    int fromPass = 0;                          // first pass of the progression it plays in
    double step = 0.5;                         // arpeggio step, beats
    std::vector<std::vector<double>> rhythms;  // melody bar rhythms, beats per note
    Echo echo;
    double roomSend = 0.3;
};

struct ThemeRecipe {
    std::uint64_t seed = 1;
    double tempo = 60.0;
    int beatsPerBar = 4;
    int passes = 2;
    double peakDb = -4.0;
    std::vector<std::vector<int>> chords;  // MIDI notes, lowest first; one chord per bar
    std::vector<int> melodyScale;          // MIDI notes the melody may use, low to high
    Instrument pad, bass, melody, arp;
    Room room;
};

// Parsing throws std::runtime_error naming the file and the JSON path of the fault.
ClipRecipe ParseClip(const nlohmann::json& doc, const std::string& file);
ThemeRecipe ParseTheme(const nlohmann::json& doc, const std::string& file);
bool IsTheme(const nlohmann::json& doc);

// "C#4" -> 61. Throws std::invalid_argument on a malformed name.
int NoteNumber(const std::string& name);
double NoteFrequency(double midi);

}  // namespace sfx
