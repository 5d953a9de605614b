// libsndfile output. Clipping is switched on so an out-of-range sample saturates instead of
// wrapping round; normalisation keeps every clip below full scale anyway.
#include "tools/sfx/WavWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <sndfile.h>

#include "tools/sfx/Dsp.h"

namespace sfx {

// Needs at least one channel, since the first one sets the frame count and the others are read to
// the same length.
void WriteAudio(const std::string& path, const std::vector<const std::vector<double>*>& channels) {
    // Decided from the final path, because the temporary name ends in ".part". The match is
    // case-sensitive, so ".OGG" yields a WAV.
    const bool ogg = std::filesystem::path(path).extension() == ".ogg";
    const std::string temp = path + ".part";
    SF_INFO info{};
    info.samplerate = static_cast<int>(SAMPLE_RATE);
    info.channels = static_cast<int>(channels.size());
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error(path + ": cannot write: " + sf_strerror(nullptr));
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (ogg) {
        double quality = 0.5;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    const std::size_t frames = channels.front()->size();
    // Samples of a frame lie side by side: in stereo, the right sample of frame 3 is at index 3 *
    // 2 + 1 = 7.
    std::vector<double> interleaved(frames * channels.size());
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels.size(); ++c)
            interleaved[i * channels.size() + c] = (*channels[c])[i];
    }
    // Small blocks: the Vorbis encoder behind libsndfile crashes when handed a minute at once.
    constexpr std::size_t BLOCK = 4096;
    sf_count_t written = 0;
    for (std::size_t at = 0; at < frames; at += BLOCK) {
        const std::size_t count = std::min(BLOCK, frames - at);
        // Counts and results are in frames, while the data pointer moves in samples, hence the
        // multiplication by the channel count.
        const sf_count_t done = sf_writef_double(file, interleaved.data() + at * channels.size(),
                                                 static_cast<sf_count_t>(count));
        written += done;
        if (done != static_cast<sf_count_t>(count)) break;
    }
    // Must be read before sf_close, after which the handle is gone.
    const std::string error = sf_strerror(file);
    sf_close(file);
    // Checked only after closing, so the temporary file is no longer open when it is removed or
    // renamed.
    if (written != static_cast<sf_count_t>(frames)) {
        std::remove(temp.c_str());
        throw std::runtime_error(path + ": write failed: " + error);
    }
    std::filesystem::rename(temp, path);
}

}  // namespace sfx
