// The length, channels and rate of an Ogg Vorbis clip, read from its pages without decoding it:
// the channels and rate from the stream's identification header, the length from the position
// its last page ends at. The browser build knows its theme's length this way from the start,
// while the browser decodes the samples in the background.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct OggVorbisHeader {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;

    // `bytes` is the whole file. False with `error` saying what is wrong with it (the caller
    // names the file).
    bool Read(std::string_view bytes, std::string& error);
};

}  // namespace engine
