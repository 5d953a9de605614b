// A RIFF WAVE clip read without a codec library: integer PCM of 8, 16, 24 or 32 bits or 32-bit
// float, in any number of channels, as interleaved 16-bit samples. The browser build reads the
// game's synthesised clips this way, straight from the page's data (handing each one to the
// browser's decoder held the start up); the desktop reads every format through libsndfile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WaveFile {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
    std::vector<std::int16_t> samples;  // interleaved; empty when only the header was read

    // `bytes` is the whole file. False with `error` saying what is wrong with it (the caller
    // names the file); a file cut short of its samples is refused, not played in part.
    bool Read(std::string_view bytes, bool headerOnly, std::string& error);
};

}  // namespace engine
