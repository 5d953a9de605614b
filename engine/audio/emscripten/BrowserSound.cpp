/*
 * Gives the length and samples of a clip by path, choosing the source by the file's extension. A
 * WAVE file is read and converted here for both questions. Any other file is taken as Ogg Vorbis:
 * its header is parsed from the file's bytes, while its samples are copied out of
 * Module.keyholeSounds, where they must already be decoded. So ReadHeader can succeed for a clip
 * whose ReadSamples still fails.
 */
#include "engine/audio/emscripten/BrowserSound.h"

#include <emscripten.h>

#include <fstream>

#include "engine/audio/OggVorbisHeader.h"
#include "engine/audio/WaveFile.h"

// `out` is a byte address and HEAP32 counts in 4-byte words, hence the shift by 2. The order
// written, channels, rate, frames, is the one ReadSamples takes them out in.
EM_JS(int, keyhole_sound_header, (const char* path, int* out), {
    const sounds = Module.keyholeSounds || {};
    const clip = sounds[UTF8ToString(path)];
    if (!clip) return 0;
    HEAP32[out >> 2] = clip.channels.length;
    HEAP32[(out >> 2) + 1] = clip.sampleRate;
    HEAP32[(out >> 2) + 2] = clip.frames;
    return 1;
});

// Writes frames * channels interleaved 16-bit samples to `out`.
EM_JS(void, keyhole_sound_samples, (const char* path, short* out), {
    const clip = Module.keyholeSounds[UTF8ToString(path)];
    const channels = clip.channels.length;
    const base = out >> 1;
    for (let c = 0; c < channels; ++c) {
        // The decoded clip has one array per channel. In stereo, frame 3 of channel 1 lands at
        // index 3 * 2 + 1 = 7.
        const data = clip.channels[c];
        for (let i = 0; i < clip.frames; ++i) {
            const v = Math.max(-1, Math.min(1, data[i]));
            // The two halves scale apart so that -1 gives -32768 and 1 gives 32767, both within 16
            // bits.
            HEAP16[base + i * channels + c] = v < 0 ? v * 32768 : v * 32767;
        }
    }
});

namespace engine::browser_sound {
namespace {

// A relative path is taken from the root, as in "a.ogg" to "/a.ogg"; files and decoded clips are
// both looked up by this form.
std::string Absolute(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : "/" + path;
}

bool IsWave(const std::string& path) {
    return path.ends_with(".wav") || path.ends_with(".WAV");
}

// The whole file in one read: the page's files are in memory, and the start reads every clip's
// header.
bool ReadBytes(const std::string& path, std::string& bytes, std::string& error) {
    // Opened at its end, so the position is the file's size; the read has to seek back first.
    std::ifstream in(Absolute(path), std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        error = "the page holds no such clip";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read it from the page's data";
        return false;
    }
    return true;
}

// A WAVE clip straight from the page's data.
bool ReadWave(const std::string& path, bool headerOnly, Header& header,
              std::vector<std::int16_t>* samples, std::string& error) {
    std::string bytes;
    WaveFile wave;
    if (!ReadBytes(path, bytes, error) || !wave.Read(bytes, headerOnly, error)) return false;
    header = {wave.channels, wave.sampleRate, wave.frames};
    if (samples) *samples = std::move(wave.samples);
    return true;
}

}  // namespace

bool ReadHeader(const std::string& path, Header& header, std::string& error) {
    if (IsWave(path)) return ReadWave(path, true, header, nullptr, error);
    // Known from the file while the browser may still be decoding it.
    std::string bytes;
    OggVorbisHeader ogg;
    if (!ReadBytes(path, bytes, error) || !ogg.Read(bytes, error)) return false;
    header = {ogg.channels, ogg.sampleRate, ogg.frames};
    return true;
}

bool ReadSamples(const std::string& path, Header& header, std::vector<std::int16_t>& samples,
                 std::string& error) {
    if (IsWave(path)) return ReadWave(path, false, header, &samples, error);
    int values[3] = {0, 0, 0};
    if (!keyhole_sound_header(Absolute(path).c_str(), values)) {
        error = "the browser has not decoded it (still decoding, or it cannot)";
        return false;
    }
    header = {values[0], values[1], values[2]};
    if (header.channels <= 0 || header.frames <= 0) {
        error = "it holds no samples";
        return false;
    }
    // The script writes frames * channels values with no check of its own, so the room must be
    // there before the call.
    samples.resize(static_cast<std::size_t>(header.frames) *
                   static_cast<std::size_t>(header.channels));
    keyhole_sound_samples(Absolute(path).c_str(), samples.data());
    return true;
}

}  // namespace engine::browser_sound
