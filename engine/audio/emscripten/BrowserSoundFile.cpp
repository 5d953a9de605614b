// A clip's samples for OpenAL, from the page's data or the browser's decoding of it.
#include "engine/audio/emscripten/BrowserSound.h"
#include "engine/audio/openal/SoundFile.h"

namespace engine {

// Fills `info`, and `samples` too unless only the header is wanted. What an earlier read left is
// cleared first, and `info` is set only once every check has passed, so a failed read leaves it at
// its defaults.
bool SoundFile::Read(const std::string& path, bool headerOnly, std::string& error) {
    info = {};
    samples.clear();
    browser_sound::Header header;
    std::string why;
    const bool ok = headerOnly ? browser_sound::ReadHeader(path, header, why)
                               : browser_sound::ReadSamples(path, header, samples, why);
    if (!ok) {
        error = "cannot open sound clip '" + path + "': " + why;
        return false;
    }
    if (header.channels < 1 || header.channels > 2 || header.sampleRate <= 0) {
        error = "sound clip '" + path + "' has " + std::to_string(header.channels) +
                " channels at " + std::to_string(header.sampleRate) +
                " Hz; only mono or stereo plays";
        // The samples may have been read before the channel count was refused; they are not left
        // behind without an `info` to match.
        samples.clear();
        return false;
    }
    if (header.frames <= 0) {
        error = "sound clip '" + path + "' holds no samples";
        return false;
    }
    info.channels = header.channels;
    info.sampleRate = header.sampleRate;
    info.frames = header.frames;
    // For example, 66150 frames at 44100 Hz last 1.5 seconds. The rate was checked above zero
    // before this.
    info.lengthSeconds = static_cast<double>(info.frames) / info.sampleRate;
    return true;
}

// The page decodes long clips in the browser (the device never streams there).
SoundFileStream::~SoundFileStream() = default;

bool SoundFileStream::Open(const std::string& path, ClipInfo&, std::string& error) {
    error = "sound clip '" + path + "' cannot be streamed in the browser";
    return false;
}

// The device's stream decoder takes a negative count as a read error, not as the clip's end, which
// would be 0.
std::int64_t SoundFileStream::Read(std::int16_t*, std::int64_t) { return -1; }

bool SoundFileStream::Seek(std::int64_t) { return false; }

std::string SoundFileStream::LastError() const { return "no stream in the browser"; }

}  // namespace engine
