/*
 * Walks the chunks of a RIFF file held in memory, checks the format chunk and turns the data chunk
 * into interleaved 16-bit samples. Read does the walking and checking; U16 and U32 fetch
 * little-endian fields for it, and Sample converts the sample widths that need more than a byte
 * swap. The format has to come before the data, because the walk ends at the first data chunk. The
 * byte helpers check no bounds, so Read proves each offset lies inside the file before it calls
 * them.
 */
#include "engine/audio/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Each byte goes through unsigned char first: a plain char may be signed, and a byte of 0x80 or
// more would then smear ones over the higher bits.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// One sample of `bits` at `p` (little-endian) as 16 bits.
std::int16_t Sample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        std::uint32_t word = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        float v;
        std::memcpy(&v, &word, sizeof v);
        // NaN and infinities become silence, since rounding a NaN to an integer gives no defined
        // value.
        if (!std::isfinite(v)) v = 0;
        // The integer formats' own scale: full scale is 32768, clipped at the top.
        return static_cast<std::int16_t>(
            std::lround(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
    }
    switch (bits) {
        // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        case 8:  // unsigned, centred on 128
            return static_cast<std::int16_t>((p[0] - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(p[0] | p[1] << 8);
        // At 24 bits these are bytes 1 and 2, at 32 bits bytes 2 and 3; the lower bytes are
        // dropped without rounding.
        default:  // 24 and 32: the top 16 bits
            return static_cast<std::int16_t>(p[bits / 8 - 2] | p[bits / 8 - 1] << 8);
    }
}

}  // namespace

bool WaveFile::Read(std::string_view bytes, bool headerOnly, std::string& error) {
    *this = {};
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF WAVE file";
        return false;
    }
    std::optional<std::string_view> data;
    int bits = 0, blockAlign = 0;
    bool isFloat = false, haveFormat = false;
    // 64-bit offsets: a chunk's size may be anything, and size_t is 32 bits in the browser.
    const std::uint64_t end = bytes.size();
    // Each turn needs a whole 8-byte chunk header and moves on by at least 8, so the walk ends
    // even when a chunk claims size 0.
    for (std::uint64_t at = 12; at + 8 <= end;) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = U32(bytes, at + 4);
        const std::uint64_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > end) {
                error = "its format chunk is cut short";
                return false;
            }
            std::uint16_t format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            sampleRate = static_cast<int>(U32(bytes, body + 4));
            blockAlign = U16(bytes, body + 12);
            bits = U16(bytes, body + 14);
            // The extensible form names the real format in its subformat's first two bytes.
            if (format == FORMAT_EXTENSIBLE && size >= 40 && body + 26 <= end)
                format = U16(bytes, body + 24);
            isFloat = format == FORMAT_FLOAT;
            if ((format != FORMAT_PCM && !isFloat) || (isFloat && bits != 32) ||
                (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                error = "its samples are in format " + std::to_string(format) + " of " +
                        std::to_string(bits) +
                        " bits; only integer PCM of 8-32 bits and 32-bit float are read";
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (body + size > end) {
                error = "it is cut short: its samples take " + std::to_string(size) +
                        " bytes, the file holds " + std::to_string(end - body);
                return false;
            }
            data = bytes.substr(body, size);
            // Nothing after the samples is looked at, so a format chunk placed behind them counts
            // as missing.
            break;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat || !data) {
        error = haveFormat ? "it holds no samples (no data chunk)" : "it has no format chunk";
        return false;
    }
    // Stereo at 16 bits must have 4 bytes a frame. This also keeps blockAlign above zero for the
    // division below.
    if (channels <= 0 || sampleRate <= 0 || blockAlign != channels * (bits / 8)) {
        error = "its format chunk is inconsistent (" + std::to_string(channels) + " channels at " +
                std::to_string(sampleRate) + " Hz, " + std::to_string(blockAlign) +
                " bytes a frame)";
        return false;
    }
    // A trailing part of a frame is dropped: 10 bytes at 4 a frame give 2 frames, and the loops
    // below stay inside the data.
    frames = static_cast<std::int64_t>(data->size() / static_cast<std::size_t>(blockAlign));
    if (headerOnly) return true;
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    samples.resize(count);
    const auto* p = reinterpret_cast<const unsigned char*>(data->data());
    if (bits == 16 && !isFloat) {
        for (std::size_t i = 0; i < count; ++i, p += 2)
            samples[i] = static_cast<std::int16_t>(p[0] | p[1] << 8);
    } else {
        const int step = bits / 8;
        for (std::size_t i = 0; i < count; ++i, p += step) samples[i] = Sample(p, bits, isFloat);
    }
    return true;
}

}  // namespace engine
