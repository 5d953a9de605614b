// A sound clip as the audio model sees it: its name (the file's stem), length, channels and
// sample rate, and the file a backend reads the samples from. Loading reads only the header, so
// a headless run knows every clip's length without decoding any audio.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip final : public Asset {
public:
    // `path` is the asset path ("Sounds/Tap.wav"); `file` where the samples are on disk (empty
    // for a clip made in memory, which a backend cannot play).
    AudioClip(std::string path, std::int64_t frames, int channels, int sampleRate,
              std::filesystem::path file = {});

    // Seconds at pitch 1.
    double length() const { return _length; }
    std::int64_t frames() const { return _frames; }
    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    const std::filesystem::path& file() const { return _file; }

    // Reads the header of a WAV, Ogg Vorbis or FLAC file. Null, with `error` naming the file
    // and the reason, when it is missing, not a sound file, or holds no samples.
    static std::shared_ptr<AudioClip> ReadHeader(const std::filesystem::path& file,
                                                 std::string assetPath, std::string& error);

private:
    std::int64_t _frames;
    int _channels;
    int _sampleRate;
    double _length;
    std::filesystem::path _file;
};

}  // namespace engine
