#include "engine/audio/emscripten/BrowserSound.h"

#include <emscripten.h>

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
        const data = clip.channels[c];
        for (let i = 0; i < clip.frames; ++i) {
            const v = Math.max(-1, Math.min(1, data[i]));
            HEAP16[base + i * channels + c] = v < 0 ? v * 32768 : v * 32767;
        }
    }
});

namespace engine::browser_sound {
namespace {

std::string Absolute(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : "/" + path;
}

}  // namespace

bool ReadHeader(const std::string& path, Header& header) {
    int values[3] = {0, 0, 0};
    if (!keyhole_sound_header(Absolute(path).c_str(), values)) return false;
    header = {values[0], values[1], values[2]};
    return true;
}

bool ReadSamples(const std::string& path, Header& header, std::vector<std::int16_t>& samples) {
    if (!ReadHeader(path, header) || header.channels <= 0 || header.frames <= 0) return false;
    samples.resize(static_cast<std::size_t>(header.frames) *
                   static_cast<std::size_t>(header.channels));
    keyhole_sound_samples(Absolute(path).c_str(), samples.data());
    return true;
}

}  // namespace engine::browser_sound
