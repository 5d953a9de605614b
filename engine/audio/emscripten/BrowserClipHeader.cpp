// A clip's length, channels and rate, from the page's data or the browser's decoding of it.
#include "engine/audio/AudioClip.h"
#include "engine/audio/emscripten/BrowserSound.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::ReadHeader(const std::filesystem::path& file,
                                                 std::string assetPath, std::string& error) {
    browser_sound::Header header;
    std::string why;
    if (!browser_sound::ReadHeader(file.string(), header, why)) {
        error = "cannot read sound clip " + file.string() + ": " + why;
        return nullptr;
    }
    if (header.frames <= 0 || header.sampleRate <= 0 || header.channels <= 0) {
        error = "sound clip " + file.string() + " holds no samples";
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(assetPath), header.frames, header.channels,
                                       header.sampleRate, file);
}

}  // namespace engine
