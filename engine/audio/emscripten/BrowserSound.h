// Sound clips decoded by the browser: the page decodes every clip of its data once while it
// loads (keyhole-pre.js), WAV and Ogg Vorbis alike, and keeps the samples by file path.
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

// False when the page decoded no clip at `path` (missing or not a sound the browser reads).
bool ReadHeader(const std::string& path, Header& header);
// The clip's samples, interleaved 16-bit; false as above.
bool ReadSamples(const std::string& path, Header& header, std::vector<std::int16_t>& samples);

}  // namespace engine::browser_sound
