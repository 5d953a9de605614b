#include "engine/audio/OggVorbisHeader.h"

namespace engine {

namespace {

// An Ogg page: "OggS", version 0, flags, 64-bit granule position, 32-bit serial, sequence,
// checksum, the number of segments, their lengths, then the packet data.
constexpr std::size_t PAGE_HEADER = 27;

std::uint64_t Little(std::string_view b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

bool IsPage(std::string_view b, std::size_t at) {
    return at + PAGE_HEADER <= b.size() && b.substr(at, 4) == "OggS" && b[at + 4] == '\0';
}

}  // namespace

bool OggVorbisHeader::Read(std::string_view bytes, std::string& error) {
    *this = {};
    if (!IsPage(bytes, 0)) {
        error = "not an Ogg file";
        return false;
    }
    const std::size_t segments = static_cast<unsigned char>(bytes[26]);
    const std::size_t packet = PAGE_HEADER + segments;
    // The identification header: type 1, "vorbis", version, channels, rate.
    if (packet + 16 > bytes.size() || bytes[packet] != '\x01' ||
        bytes.substr(packet + 1, 6) != "vorbis") {
        error = "its first packet is not a Vorbis identification header";
        return false;
    }
    channels = static_cast<unsigned char>(bytes[packet + 11]);
    sampleRate = static_cast<int>(Little(bytes, packet + 12, 4));
    if (channels <= 0 || sampleRate <= 0) {
        error = "its header gives " + std::to_string(channels) + " channels at " +
                std::to_string(sampleRate) + " Hz";
        return false;
    }
    // The last page of the same stream: its granule position is the number of frames.
    const std::uint64_t serial = Little(bytes, 14, 4);
    for (std::size_t at = bytes.size() >= PAGE_HEADER ? bytes.size() - PAGE_HEADER : 0; at > 0;
         --at) {
        if (bytes[at] != 'O' || !IsPage(bytes, at) || Little(bytes, at + 14, 4) != serial) continue;
        const std::uint64_t granule = Little(bytes, at + 6, 8);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        frames = static_cast<std::int64_t>(granule);
        break;
    }
    if (frames <= 0) {
        error = "it holds no samples (no page after its headers gives a position)";
        return false;
    }
    return true;
}

}  // namespace engine
