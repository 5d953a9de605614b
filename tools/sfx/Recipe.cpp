// Reads recipes strictly: an unknown key or a wrong type is an error naming the file and the
// JSON path, so a typo in a recipe never turns silently into a default.
#include "tools/sfx/Recipe.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sfx {
namespace {

using nlohmann::json;

// Turns parsed JSON into recipe structs, refusing what it doesn't understand. A Reader wraps one
// JSON object, records each key that is asked for, and on leaving scope throws if the object holds
// others. The parse functions start from a struct of defaults and overwrite just the keys present,
// opening a child Reader for each nested object so that errors carry the full path. A key must
// therefore be looked up through the Reader, even if its value is handled elsewhere, and before
// that Reader goes out of scope.
class Reader {
public:
    Reader(const json& node, std::string file, std::string path)
        : _node(node), _file(std::move(file)), _path(std::move(path)) {
        if (!_node.is_object()) Fail("expected an object");
    }

    // Destructors are noexcept by default, so without noexcept(false) this throw would end the
    // program. The early return matters for the same reason: throwing while another exception
    // unwinds the stack would terminate, and the first error is the one worth reporting. Keys that
    // start with an underscore are let through, which leaves room for notes in a recipe.
    ~Reader() noexcept(false) {
        if (std::uncaught_exceptions() > 0) return;
        for (const auto& item : _node.items()) {
            if (!_known.contains(item.key()) && item.key().rfind("_", 0) != 0) {
                throw std::runtime_error(_file + ": " + _path + "/" + item.key() + ": unknown key");
            }
        }
    }
    // A copy would keep its own set of known keys and run its own check when destroyed, reporting
    // keys that were read through the other one.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    [[noreturn]] void Fail(const std::string& what, const std::string& key = {}) const {
        throw std::runtime_error(_file + ": " + _path + (key.empty() ? "" : "/" + key) + ": " +
                                 what);
    }

    // Marks the key as known even when it is absent. The pointer refers into the document, and
    // null means the key isn't there.
    const json* Find(const std::string& key) {
        _known.insert(key);
        auto it = _node.find(key);
        return it == _node.end() ? nullptr : &*it;
    }

    // An absent key leaves out untouched, and the default isn't range-checked. That lets a default
    // lie outside the allowed range as a marker, such as indexTo = -1, which a recipe can't write
    // itself. Both bounds are inclusive.
    void Number(const std::string& key, double& out, double lo, double hi) {
        if (const json* v = Find(key)) {
            if (!v->is_number()) Fail("expected a number", key);
            out = v->get<double>();
            if (!std::isfinite(out) || out < lo || out > hi) {
                Fail("must lie in " + std::to_string(lo) + " .. " + std::to_string(hi), key);
            }
        }
    }

    // Goes through Number, so 2.0 is accepted and 2.5 refused. The range check comes before the
    // cast, so the value always fits an int.
    void Integer(const std::string& key, int& out, int lo, int hi) {
        double d = out;
        Number(key, d, lo, hi);
        if (d != std::floor(d)) Fail("expected a whole number", key);
        out = static_cast<int>(d);
    }

    // Read as an integer rather than through Number, because a double can't hold every whole
    // number above 2^53 and would alter large seeds.
    void Seed(const std::string& key, std::uint64_t& out) {
        if (const json* v = Find(key)) {
            if (!v->is_number_unsigned()) Fail("expected a non-negative whole number", key);
            out = v->get<std::uint64_t>();
        }
    }

    void Bool(const std::string& key, bool& out) {
        if (const json* v = Find(key)) {
            if (!v->is_boolean()) Fail("expected true or false", key);
            out = v->get<bool>();
        }
    }

    // A list in the recipe replaces the default rather than adding to it. An empty array is
    // accepted, and the values have no range check.
    void NumberList(const std::string& key, std::vector<double>& out) {
        if (const json* v = Find(key)) {
            if (!v->is_array()) Fail("expected an array of numbers", key);
            out.clear();
            for (const auto& e : *v) {
                if (!e.is_number()) Fail("expected an array of numbers", key);
                out.push_back(e.get<double>());
            }
        }
    }

    // Returning a braced value builds the child in the caller's variable, which is why this works
    // although Reader can't be copied. Keep the child in a named variable for as long as its keys
    // are being read.
    Reader Child(const std::string& key, const json& node) const {
        return {node, _file, _path + "/" + key};
    }
    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }

private:
    // A reference, not a copy: the JSON document must outlive the reader.
    const json& _node;
    std::string _file;
    std::string _path;
    std::set<std::string> _known;
};

// A value that isn't a string ends in the same error as an unknown name. Fail never returns, so no
// return is needed after it.
Wave ParseWave(Reader& r, const std::string& key, Wave fallback) {
    const json* v = r.Find(key);
    if (!v) return fallback;
    const std::string s = v->is_string() ? v->get<std::string>() : "";
    if (s == "sine") return Wave::Sine;
    if (s == "square") return Wave::Square;
    if (s == "saw") return Wave::Saw;
    if (s == "triangle") return Wave::Triangle;
    if (s == "noise") return Wave::Noise;
    if (s == "pluck") return Wave::Pluck;
    r.Fail("expected one of sine, square, saw, triangle, noise, pluck", key);
}

// The depth limit of 48 is shared by uses with different units, so a caller that needs a tighter
// one checks it afterwards, as ParseLayer does for tremolo.
void ParseModulation(Reader& parent, const std::string& key, Modulation& m) {
    const json* v = parent.Find(key);
    if (!v) return;
    Reader r = parent.Child(key, *v);
    r.Number("rate", m.rate, 0.0, 500.0);
    r.Number("depth", m.depth, 0.0, 48.0);
    r.Bool("random", m.random);
}

void ParseEnvelope(Reader& parent, Envelope& e) {
    const json* v = parent.Find("env");
    if (!v) return;
    Reader r = parent.Child("env", *v);
    r.Number("attack", e.attack, 0.0, 30.0);
    r.Number("decay", e.decay, 0.0, 30.0);
    r.Number("sustain", e.sustain, 0.0, 1.0);
    r.Number("release", e.release, 0.0, 30.0);
    r.Number("curve", e.curve, 0.25, 12.0);
}

// Accepts a bare number as shorthand: "lowpass": 800 means the same as an object with freq 800 and
// the other fields at their defaults. An absent key adds no filter.
void ParseFilter(Reader& parent, const std::string& key, FilterKind kind,
                 std::vector<Filter>& out) {
    const json* v = parent.Find(key);
    if (!v) return;
    Filter f;
    f.kind = kind;
    if (v->is_number()) {
        parent.Number(key, f.freq, 10.0, 20000.0);
    } else {
        Reader r = parent.Child(key, *v);
        r.Number("freq", f.freq, 10.0, 20000.0);
        r.Number("to", f.to, 0.0, 20000.0);
        r.Integer("poles", f.poles, 1, 4);
        r.Number("q", f.q, 0.3, 40.0);
        ParseModulation(r, "lfo", f.lfo);
    }
    out.push_back(f);
}

// The caller owns the reader, so unknown keys in the layer are reported when the caller's reader
// goes out of scope, not on return from here.
Layer ParseLayer(Reader& r) {
    Layer l;
    l.wave = ParseWave(r, "wave", l.wave);
    // Noise defaults to 0 (white) instead of the 440 Hz of the other waves. This has to come after
    // the wave is known and before freq is read, so that an explicit freq still wins.
    l.freq = l.wave == Wave::Noise ? 0.0 : l.freq;
    r.Number("freq", l.freq, 0.0, 20000.0);
    r.Number("to", l.to, 0.0, 20000.0);
    r.Number("sweep", l.sweep, 0.0, 60.0);
    r.Number("duty", l.duty, 0.01, 0.99);
    r.Number("damping", l.damping, 0.0, 1.0);
    r.Number("start", l.start, 0.0, 60.0);
    r.Number("duration", l.duration, 0.0, 120.0);
    r.Number("gain", l.gain, 0.0, 4.0);
    r.Number("drive", l.drive, 0.0, 20.0);
    ParseEnvelope(r, l.env);
    ParseModulation(r, "vibrato", l.vibrato);
    ParseModulation(r, "tremolo", l.tremolo);
    // Tremolo depth is a share of the amplitude, so the shared limit of 48 is too wide here.
    if (l.tremolo.depth > 1.0) r.Fail("depth must lie in 0 .. 1", "tremolo");
    // Filters are stored in this fixed order (high pass, low pass, band pass), whatever order the
    // recipe lists them in.
    ParseFilter(r, "highpass", FilterKind::HighPass, l.filters);
    ParseFilter(r, "lowpass", FilterKind::LowPass, l.filters);
    ParseFilter(r, "bandpass", FilterKind::BandPass, l.filters);
    if (const json* v = r.Find("partials")) {
        if (!v->is_array()) r.Fail("expected an array of [ratio, gain, decay]", "partials");
        for (const auto& p : *v) {
            // The size tests come first, so the indexed reads stay inside the array. Both [2, 0.5]
            // and [2, 0.5, 0.7] pass; the short form gets a decay of 1.
            if (!p.is_array() || p.size() < 2 || p.size() > 3 || !p[0].is_number() ||
                !p[1].is_number() || (p.size() == 3 && !p[2].is_number())) {
                r.Fail("expected an array of [ratio, gain, decay]", "partials");
            }
            Partial part{p[0].get<double>(), p[1].get<double>(),
                         p.size() == 3 ? p[2].get<double>() : 1.0};
            if (part.ratio <= 0.0 || part.decay <= 0.0)
                r.Fail("ratio and decay must be positive", "partials");
            l.partials.push_back(part);
        }
    }
    if (const json* v = r.Find("fm")) {
        Reader f = r.Child("fm", *v);
        f.Number("ratio", l.fm.ratio, 0.0, 32.0);
        f.Number("index", l.fm.index, 0.0, 50.0);
        f.Number("indexTo", l.fm.indexTo, 0.0, 50.0);
    }
    if (const json* v = r.Find("repeat")) {
        Reader p = r.Child("repeat", *v);
        // Steps are read before count because they set its default: five steps alone play five
        // times. An explicit count wins, and the steps then cycle: with 3 steps and count 8, the
        // last repeat (index 7) uses steps[1].
        p.NumberList("steps", l.repeat.steps);
        l.repeat.count = l.repeat.steps.empty() ? 1 : static_cast<int>(l.repeat.steps.size());
        p.Integer("count", l.repeat.count, 1, 2000);
        p.Number("interval", l.repeat.interval, 0.0, 30.0);
        p.Number("intervalStep", l.repeat.intervalStep, 0.05, 20.0);
        p.Number("timeJitter", l.repeat.timeJitter, 0.0, 10.0);
        p.Number("pitchJitter", l.repeat.pitchJitter, 0.0, 24.0);
        p.Number("gainJitter", l.repeat.gainJitter, 0.0, 1.0);
        p.Number("gainStep", l.repeat.gainStep, 0.0, 4.0);
        p.Number("pitchStep", l.repeat.pitchStep, -24.0, 24.0);
    }
    // The general range for freq allows 0, so plucks need their own check once both wave and freq
    // are final.
    if (l.wave == Wave::Pluck && l.freq < 20.0)
        r.Fail("a pluck needs a freq of at least 20 Hz", "freq");
    return l;
}

// An echo object without a time leaves it at 0, which ApplyEcho treats as off. Keeping feedback at
// or below 0.95 makes the echoes die away.
void ParseEcho(Reader& parent, Echo& e) {
    const json* v = parent.Find("echo");
    if (!v) return;
    Reader r = parent.Child("echo", *v);
    r.Number("time", e.time, 0.001, 4.0);
    r.Number("feedback", e.feedback, 0.0, 0.95);
    r.Number("mix", e.mix, 0.0, 1.0);
    r.Number("damp", e.damp, 100.0, 20000.0);
}

// As with the echo, a room without a size keeps the default 0 and stays off, although a written
// size must be at least 0.05.
void ParseRoom(Reader& parent, Room& room) {
    const json* v = parent.Find("room");
    if (!v) return;
    Reader r = parent.Child("room", *v);
    r.Number("size", room.size, 0.05, 1.0);
    r.Number("damp", room.damp, 0.0, 1.0);
    r.Number("mix", room.mix, 0.0, 1.0);
}

std::vector<Layer> ParseLayers(Reader& r) {
    const json* v = r.Find("layers");
    // Fail doesn't return, so v is known to be a non-empty array from here on.
    if (!v || !v->is_array() || v->empty())
        r.Fail("expected a non-empty array of layers", "layers");
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < v->size(); ++i) {
        // Declared inside the loop, so each layer's unknown-key check runs at the end of its own
        // turn, with a path such as /layers/0.
        Reader lr = r.Child("layers/" + std::to_string(i), (*v)[i]);
        layers.push_back(ParseLayer(lr));
    }
    return layers;
}

// Splits at spaces and converts each name, so "D3 F#3 A3" gives 50, 54, 57. The value is passed
// separately because key may be a path for messages, such as "chords/0", which isn't a key of the
// reader's object. The caller must already have looked up the real key.
std::vector<int> ParseNotes(Reader& r, const std::string& key, const json& v) {
    if (!v.is_string()) r.Fail("expected note names such as \"D3 F#3 A3\"", key);
    std::vector<int> notes;
    const std::string s = v.get<std::string>();
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find(' ', pos);
        if (end == std::string::npos) end = s.size();
        // Doubled, leading or trailing spaces give empty pieces, which are skipped.
        if (end > pos) {
            try {
                notes.push_back(NoteNumber(s.substr(pos, end - pos)));
            } catch (const std::invalid_argument& e) {
                // Rethrown through the reader so the message names the file and path, and callers
                // have one exception type to catch.
                r.Fail(e.what(), key);
            }
        }
        pos = end + 1;
    }
    if (notes.empty()) r.Fail("expected at least one note", key);
    return notes;
}

// Unlike the echo and room, an instrument and its layer are required. The layer's reader is
// declared after the instrument's and so destroyed first, which means unknown keys in the layer
// are reported before those of the instrument.
void ParseInstrument(Reader& parent, const std::string& key, Instrument& ins) {
    const json* v = parent.Find(key);
    if (!v) parent.Fail("missing instrument", key);
    Reader r = parent.Child(key, *v);
    const json* layer = r.Find("layer");
    if (!layer) r.Fail("missing", "layer");
    Reader lr = r.Child("layer", *layer);
    ins.layer = ParseLayer(lr);
    r.Number("gain", ins.gain, 0.0, 4.0);
    r.Integer("octave", ins.octave, -4, 4);
    r.NumberList("detune", ins.detune);
    r.Number("spread", ins.spread, 0.0, 1.0);
    r.Number("pan", ins.pan, -1.0, 1.0);
    r.Integer("fromPass", ins.fromPass, 0, 64);
    r.Number("step", ins.step, 0.125, 16.0);
    r.Number("roomSend", ins.roomSend, 0.0, 1.0);
    ParseEcho(r, ins.echo);
    // Each inner array is one bar of note lengths in beats, and bars are appended in recipe order.
    // Empty bars and lengths of zero or less are refused.
    if (const json* rh = r.Find("rhythms")) {
        if (!rh->is_array()) r.Fail("expected an array of arrays of beats", "rhythms");
        for (const auto& bar : *rh) {
            std::vector<double> beats;
            if (!bar.is_array() || bar.empty())
                r.Fail("expected an array of arrays of beats", "rhythms");
            for (const auto& b : bar) {
                if (!b.is_number() || b.get<double>() <= 0.0)
                    r.Fail("beats must be positive numbers", "rhythms");
                beats.push_back(b.get<double>());
            }
            ins.rhythms.push_back(beats);
        }
    }
}

}  // namespace

// Octaves count from C, with C4 as 60, so A4 is 12 * 5 + 9 = 69, the note NoteFrequency maps to
// 440 Hz. An accidental may cross the octave: Cb4 is 59, the same as B3. Letters must be upper
// case, and the octave is one digit from 0 to 8.
int NoteNumber(const std::string& name) {
    static const int OFFSETS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("bad note name '" + name + "'");
    }
    int n = OFFSETS[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        n += 1, ++i;
    else if (name[i] == 'b')
        n -= 1, ++i;
    // The length test comes first and requires exactly one character after the accidental, so "C#"
    // fails before the missing digit is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        throw std::invalid_argument("bad note name '" + name + "'");
    }
    return 12 * (name[i] - '0' + 1) + n;
}

// Twelve notes double the frequency: 81 gives 880 Hz. The argument is a double, so pitches between
// notes work too.
double NoteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// The object test has to come first, because value() throws on JSON that isn't an object.
bool IsTheme(const json& doc) {
    return doc.is_object() && doc.value("kind", "") == "theme";
}

// The root reader has an empty path, so messages read like "file: /layers/0/freq: ...". Unknown
// top-level keys are reported when r is destroyed on return, after the checks in the body.
ClipRecipe ParseClip(const json& doc, const std::string& file) {
    Reader r(doc, file, "");
    ClipRecipe c;
    r.Number("length", c.length, 0.0, 30.0);
    r.Bool("loop", c.loop);
    r.Number("peak", c.peakDb, -40.0, -0.5);
    r.Seed("seed", c.seed);
    r.Number("fadeIn", c.fadeIn, 0.0, 5.0);
    r.Number("fadeOut", c.fadeOut, 0.0, 5.0);
    c.layers = ParseLayers(r);
    ParseEcho(r, c.echo);
    ParseRoom(r, c.room);
    // RenderClip wraps a loop at its length, so the period must be given; it can't be derived from
    // where the last voice ends.
    if (c.loop && c.length <= 0.0) r.Fail("a looping clip needs a length", "loop");
    return c;
}

ThemeRecipe ParseTheme(const json& doc, const std::string& file) {
    Reader r(doc, file, "");
    // The value isn't needed here, but the lookup marks the key as known; without it each theme
    // would be refused for having "kind".
    r.Find("kind");
    ThemeRecipe t;
    r.Seed("seed", t.seed);
    r.Number("tempo", t.tempo, 20.0, 240.0);
    r.Integer("beatsPerBar", t.beatsPerBar, 1, 16);
    r.Integer("passes", t.passes, 1, 16);
    r.Number("peak", t.peakDb, -40.0, -0.5);
    const json* chords = r.Find("chords");
    if (!chords || !chords->is_array() || chords->empty())
        r.Fail("expected a non-empty array", "chords");
    for (std::size_t i = 0; i < chords->size(); ++i) {
        t.chords.push_back(ParseNotes(r, "chords/" + std::to_string(i), (*chords)[i]));
    }
    const json* scale = r.Find("melodyScale");
    if (!scale) r.Fail("missing", "melodyScale");
    t.melodyScale = ParseNotes(r, "melodyScale", *scale);
    for (std::size_t i = 1; i < t.melodyScale.size(); ++i) {
        // Strictly rising, so a repeated note is refused as well as a falling one: "D4 C4" (62,
        // 60) fails.
        if (t.melodyScale[i] <= t.melodyScale[i - 1]) r.Fail("notes must rise", "melodyScale");
    }
    ParseInstrument(r, "pad", t.pad);
    ParseInstrument(r, "bass", t.bass);
    ParseInstrument(r, "melody", t.melody);
    ParseInstrument(r, "arp", t.arp);
    // ParseInstrument treats rhythms as optional because it serves all four instruments, so the
    // melody's need for them is checked here.
    if (t.melody.rhythms.empty()) r.Fail("the melody needs rhythms", "melody");
    ParseRoom(r, t.room);
    return t;
}

}  // namespace sfx
