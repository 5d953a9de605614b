// Reads a sound clip from disk through libsndfile (WAV, Ogg Vorbis, FLAC, ...) as 16-bit
// samples, or only its header when no device will ever play it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ClipInfo {
    double lengthSeconds = 0.0;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};

struct SoundFile {
    ClipInfo info;
    std::vector<std::int16_t> samples;  // interleaved; empty when only the header was read

    // Mono and stereo only: that is what an OpenAL buffer holds without extensions.
    // On failure returns false and sets error to a message naming the path.
    bool Read(const std::string& path, bool headerOnly, std::string& error);
};

// A clip read a little at a time (the music, by the source that plays it). On the desktop
// through libsndfile; the browser decodes long clips itself, so there a stream never opens.
class SoundFileStream {
public:
    SoundFileStream() = default;
    ~SoundFileStream();
    SoundFileStream(const SoundFileStream&) = delete;
    SoundFileStream& operator=(const SoundFileStream&) = delete;

    // Opens `path`; false with a message naming it when it cannot be read.
    bool Open(const std::string& path, ClipInfo& info, std::string& error);
    // Reads up to `frames` interleaved frames into `out`: the frames read, 0 at the end, -1 on
    // a read error.
    std::int64_t Read(std::int16_t* out, std::int64_t frames);
    bool Seek(std::int64_t frame);
    std::string LastError() const;

private:
    void* _file = nullptr;
};

}  // namespace engine
