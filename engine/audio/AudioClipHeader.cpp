// The header of a sound clip file through libsndfile: its length, channels and rate.
#include <sndfile.h>

#include "engine/audio/AudioClip.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::ReadHeader(const std::filesystem::path& file,
                                                 std::string assetPath, std::string& error) {
    SF_INFO info{};
    // A failed open returns no handle, which is why the error text is asked for with a null one:
    // libsndfile then gives the reason for that last failure.
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        error = "cannot read sound clip " + file.string() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // The open has already filled info, so the handle can go before the checks, and neither return
    // below leaves it open.
    sf_close(sf);
    if (info.frames <= 0 || info.samplerate <= 0 || info.channels <= 0) {
        error = "sound clip " + file.string() + " holds no samples";
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(assetPath), info.frames, info.channels,
                                       info.samplerate, file);
}

}  // namespace engine
