// The page's sound clips. WAVE clips are read straight from the page's data (WaveFile); the
// Ogg Vorbis theme's length comes from its file (OggVorbisHeader) and its samples from the
// browser, which decodes it once in the background while the game starts (keyhole-pre.js); the
// shell opens sound only once that is done.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::browser_sound {

struct Header {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};

// False with `error` saying why when the page holds no clip at `path` it can play.
bool ReadHeader(const std::string& path, Header& header, std::string& error);
// The clip's samples, interleaved 16-bit; false as above.
bool ReadSamples(const std::string& path, Header& header, std::vector<std::int16_t>& samples,
                 std::string& error);

}  // namespace engine::browser_sound
