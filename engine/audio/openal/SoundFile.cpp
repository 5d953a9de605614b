// Decoding reads until libsndfile reports the end rather than trusting the frame count of the
// header, which compressed formats only estimate.
#include "engine/audio/openal/SoundFile.h"

#include <sndfile.h>

namespace engine {

bool SoundFile::Read(const std::string& path, bool headerOnly, std::string& error) {
    info = {};
    samples.clear();
    SF_INFO sf{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sf);
    if (!file) {
        error = "cannot open sound clip '" + path + "': " + sf_strerror(nullptr);
        return false;
    }
    if (sf.channels < 1 || sf.channels > 2 || sf.samplerate <= 0) {
        error = "sound clip '" + path + "' has " + std::to_string(sf.channels) + " channels at " +
                std::to_string(sf.samplerate) + " Hz; only mono or stereo plays";
        sf_close(file);
        return false;
    }
    info.channels = sf.channels;
    info.sampleRate = sf.samplerate;
    info.frames = sf.frames;
    if (!headerOnly) {
        constexpr sf_count_t BLOCK = 16384;
        std::vector<std::int16_t> block(static_cast<std::size_t>(BLOCK * sf.channels));
        for (;;) {
            const sf_count_t got = sf_readf_short(file, block.data(), BLOCK);
            if (got <= 0) break;
            samples.insert(samples.end(), block.begin(),
                           block.begin() + static_cast<std::ptrdiff_t>(got * sf.channels));
        }
        if (sf_error(file) != SF_ERR_NO_ERROR) {
            error = "sound clip '" + path + "' is damaged: " + sf_strerror(file);
            sf_close(file);
            samples.clear();
            return false;
        }
        info.frames = static_cast<std::int64_t>(samples.size()) / sf.channels;
    }
    sf_close(file);
    if (info.frames <= 0) {
        error = "sound clip '" + path + "' holds no samples";
        samples.clear();
        return false;
    }
    info.lengthSeconds = static_cast<double>(info.frames) / info.sampleRate;
    return true;
}

}  // namespace engine
