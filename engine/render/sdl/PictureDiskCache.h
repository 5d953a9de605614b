// Rasterised pictures kept on disk between runs, so a second start rasterises nothing. An entry is
// found by a key made of the SVG's bytes, the pixel size and the rasteriser's version; the file
// repeats the key and carries a checksum of its pixels, so a truncated, corrupt or mismatched
// entry is noticed, logged with its file name, removed and made again, never shown. The folder is
// kept under a byte budget by dropping the entries used longest ago. Safe to use from several
// threads and several processes at once: entries are written to a private name and renamed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/sdl/PixelBuffer.h"

namespace engine {

struct PictureKey {
    std::array<std::uint8_t, 32> digest{};  // SHA-256 of what makes the pixels
    bool operator==(const PictureKey&) const = default;
    std::string Hex() const;
};

class PictureDiskCache {
public:
    // Bumped whenever the file layout changes; older entries then read as mismatched.
    static constexpr std::uint32_t FORMAT_VERSION = 1;

    explicit PictureDiskCache(std::filesystem::path folder,
                              std::uintmax_t maxBytes = std::uintmax_t{128} << 20);

    // The key of `svg` drawn at width x height by this build's rasteriser.
    static PictureKey KeyOf(std::string_view svg, int width, int height);

    // The stored pixels for `key`, made at width x height; none when absent or unusable (an
    // unusable entry is logged and removed).
    std::optional<PixelBuffer> Load(const PictureKey& key, int width, int height);
    // Writes the entry (best effort: a full disk or a read-only folder is logged once).
    void Store(const PictureKey& key, const PixelBuffer& buffer);

    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path FileOf(const PictureKey& key) const;
    // Bytes the folder's entries take, as last counted.
    std::uintmax_t Bytes();

    // A 64-bit checksum of the pixels, for the entry's trailer (also used by tests).
    static std::uint64_t Checksum(const std::uint32_t* pixels, std::size_t count);

private:
    void CountOnce();  // with _mutex held
    void TrimOver();   // with _mutex held

    std::filesystem::path _folder;
    std::uintmax_t _maxBytes;
    std::mutex _mutex;
    bool _counted = false;
    std::uintmax_t _bytes = 0;
    bool _writeFailureLogged = false;
};

}  // namespace engine
