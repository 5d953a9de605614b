// Decoding reads until libsndfile reports the end rather than trusting the frame count of the
// header, which compressed formats only estimate.
#include "engine/audio/openal/SoundFile.h"

#include <sndfile.h>

namespace engine {

// With headerOnly the samples stay empty and info.frames is the header's count; otherwise the
// count comes from what was decoded. Each return after a successful open closes the handle first.
bool SoundFile::Read(const std::string& path, bool headerOnly, std::string& error) {
    info = {};
    samples.clear();
    SF_INFO sf{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sf);
    if (!file) {
        // There is no handle to ask after a failed open, so the null argument fetches the
        // library's error for that open.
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
            // Counts are in frames, not samples: a full stereo block is 16384 frames, or 32768
            // values, which is why the buffer is sized by channels.
            const sf_count_t got = sf_readf_short(file, block.data(), BLOCK);
            if (got <= 0) break;
            samples.insert(samples.end(), block.begin(),
                           block.begin() + static_cast<std::ptrdiff_t>(got * sf.channels));
        }
        // The loop ends the same way at the end of the file and on a decoding error, so only this
        // check tells them apart; a partly decoded clip is dropped.
        if (sf_error(file) != SF_ERR_NO_ERROR) {
            error = "sound clip '" + path + "' is damaged: " + sf_strerror(file);
            sf_close(file);
            samples.clear();
            return false;
        }
        // Interleaved values divided by channels give frames: 88200 stereo values are 44100
        // frames, which at 44100 Hz last one second.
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

SoundFileStream::~SoundFileStream() {
    if (_file) sf_close(static_cast<SNDFILE*>(_file));
}

bool SoundFileStream::Open(const std::string& path, ClipInfo& info, std::string& error) {
    SF_INFO sf{};
    _file = sf_open(path.c_str(), SFM_READ, &sf);
    if (!_file) {
        error = "cannot open sound clip '" + path + "': " + sf_strerror(nullptr);
        return false;
    }
    info.channels = sf.channels;
    info.sampleRate = sf.samplerate;
    info.frames = sf.frames;
    // The length rests on the header's frame count, since nothing is decoded here; the test avoids
    // dividing by zero.
    info.lengthSeconds = sf.samplerate > 0 ? static_cast<double>(sf.frames) / sf.samplerate : 0.0;
    return true;
}

std::int64_t SoundFileStream::Read(std::int16_t* out, std::int64_t frames) {
    auto* file = static_cast<SNDFILE*>(_file);
    if (!file) return -1;
    const sf_count_t n = sf_readf_short(file, out, frames);
    // An error discards even the frames just read, so a short positive count means the data ran
    // out, not that it is damaged.
    if (n < 0 || sf_error(file) != SF_ERR_NO_ERROR) return -1;
    return n;
}

// The frame is absolute, counted from the start of the clip, and false also covers a stream that
// never opened.
bool SoundFileStream::Seek(std::int64_t frame) {
    return _file && sf_seek(static_cast<SNDFILE*>(_file), frame, SEEK_SET) >= 0;
}

std::string SoundFileStream::LastError() const {
    return sf_strerror(static_cast<SNDFILE*>(_file));
}

}  // namespace engine
