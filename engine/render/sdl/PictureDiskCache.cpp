/*
 * Keeps finished pixels in one folder, a file per picture, named by the hex form of its key. Load
 * judges the header first, then reads the pixels and compares their checksum; whatever fails on
 * the way is deleted and reported as a miss. Store writes a temporary file and renames it into
 * place, then updates the byte total and trims when it exceeds the budget. File reading and
 * writing happen outside _mutex, which guards the running total, its counted flag and the
 * write-failure flag.
 */
#include "engine/render/sdl/PictureDiskCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Sha256.h"
#include "engine/render/sdl/SvgRasterizer.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr char MAGIC[4] = {'K', 'H', 'P', 'X'};
constexpr const char* EXTENSION = ".kpx";

// The file: magic, format version, key, width, height, reference width and height (floats),
// pixel checksum, then width x height native-endian ARGB words. Read back only by this build's
// machine, so native byte order is fine; another byte order fails the checksum and is rebuilt.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint8_t key[32];
    std::uint32_t width, height;
    float referenceWidth, referenceHeight;
    std::uint64_t checksum;
};
// The struct is written and read as raw memory, so its layout is the file layout: 4 + 4 + 32 + 8 +
// 8 + 8 = 64 bytes with no padding. A field that changes this sum also changes the format.
static_assert(sizeof(Header) == 64);

// Returns the reason an entry cannot be used, or an empty string when the header fits. The magic
// and version come first because the later fields mean nothing in a foreign or differently laid
// out file.
std::string WhyUnusable(const Header& h, const PictureKey& key, int width, int height,
                        std::uintmax_t fileSize) {
    if (std::memcmp(h.magic, MAGIC, sizeof MAGIC) != 0) return "not a picture cache entry";
    if (h.version != PictureDiskCache::FORMAT_VERSION) return "written by another version";
    if (std::memcmp(h.key, key.digest.data(), key.digest.size()) != 0)
        return "holds another picture";
    if (h.width != static_cast<std::uint32_t>(width) ||
        h.height != static_cast<std::uint32_t>(height))
        return "holds another size";
    // Widened before multiplying, as a 32-bit product could wrap: 70000 x 70000 is already above
    // 2^32. A 100 x 50 picture must take exactly 64 + 20000 = 20064 bytes.
    const std::uintmax_t expected =
        sizeof(Header) + std::uintmax_t{h.width} * std::uintmax_t{h.height} * 4;
    if (fileSize != expected) return "truncated or padded";
    return {};
}

// The process id keeps processes apart and the counter keeps threads of one process apart. The
// suffix follows .kpx, so the temporary file's extension is .tmp and so on, and counting and
// trimming pass it by.
std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    return ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

}  // namespace

std::string PictureKey::Hex() const {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    // High half of the byte first: 0x3F becomes "3f", and the 32 bytes give 64 characters.
    for (std::uint8_t b : digest) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

PictureDiskCache::PictureDiskCache(fs::path folder, std::uintmax_t maxBytes)
    : _folder(std::move(folder)), _maxBytes(maxBytes) {}

PictureKey PictureDiskCache::KeyOf(std::string_view svg, int width, int height) {
    Sha256 sum;
    // Rasteriser version and size go in ahead of the SVG, so a change in either leads to another
    // file name and an ordinary miss. The x and the newlines keep the numbers apart: 12x3 and 1x23
    // hash different text.
    sum.Update("keyhole picture\n" + SvgRasterizer::Version() + "\n" + std::to_string(width) + "x" +
               std::to_string(height) + "\n");
    sum.Update(svg);
    PictureKey key;
    key.digest = sum.Finish();
    return key;
}

std::uint64_t PictureDiskCache::Checksum(const std::uint32_t* pixels, std::size_t count) {
    // Two words at a time through a multiply-and-fold mix: fast enough to check megabytes on
    // every load, and any changed, lost or moved word changes the result.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ count;
    std::size_t i = 0;
    // Written as i + 1 < count so that a count of 0 does not underflow. With 3 pixels the loop
    // takes 0 and 1, and the line after it mixes in pixel 2 alone.
    for (; i + 1 < count; i += 2) {
        const std::uint64_t w = (std::uint64_t{pixels[i + 1]} << 32) | pixels[i];
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    if (i < count) h = ((h ^ pixels[i]) * 0x94D049BB133111EBull) ^ (h >> 29);
    h ^= h >> 33;
    return h * 0xFF51AFD7ED558CCDull;
}

fs::path PictureDiskCache::FileOf(const PictureKey& key) const {
    return _folder / (key.Hex() + EXTENSION);
}

std::optional<PixelBuffer> PictureDiskCache::Load(const PictureKey& key, int width, int height) {
    const fs::path file = FileOf(key);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return std::nullopt;  // not there: the ordinary miss
    std::ifstream in(file, std::ios::binary);
    Header header{};
    std::string why;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header))
        why = "truncated or padded";
    else
        why = WhyUnusable(header, key, width, height, size);
    PixelBuffer buffer;
    // Pixels are allocated only once the header agrees with the requested size and the file
    // length. The reference size test below is written as !(x > 0) so that NaN is refused too.
    if (why.empty()) {
        buffer.width = width;
        buffer.height = height;
        buffer.referenceWidth = header.referenceWidth;
        buffer.referenceHeight = header.referenceHeight;
        buffer.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (!in.read(reinterpret_cast<char*>(buffer.pixels.data()),
                     static_cast<std::streamsize>(buffer.pixels.size() * 4)))
            why = "truncated or padded";
        else if (Checksum(buffer.pixels.data(), buffer.pixels.size()) != header.checksum)
            why = "its pixels do not match their checksum";
        else if (!(header.referenceWidth > 0) || !(header.referenceHeight > 0))
            why = "has no reference size";
    }
    in.close();
    if (!why.empty()) {
        Log::Warning("PictureDiskCache: '" + file.string() + "' " + why +
                     "; removing it and drawing the picture again");
        // Total and file change under one lock, so a first count in another thread cannot fall
        // between them. The min keeps the unsigned total from wrapping below zero.
        std::lock_guard lock(_mutex);
        if (_counted) _bytes -= std::min(_bytes, size);
        fs::remove(file, ec);
        return std::nullopt;
    }
    // Used now: the trim drops the entries used longest ago.
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    return buffer;
}

// Entries above an eighth of the budget are skipped: with the default 128 MiB that is 16 MiB of
// pixels, which a 2048 x 2048 picture just meets.
void PictureDiskCache::Store(const PictureKey& key, const PixelBuffer& buffer) {
    if (buffer.Empty() || buffer.placeholder) return;  // a broken source is not worth keeping
    // One entry must not push out a good part of the rest.
    if (buffer.pixels.size() * 4 > _maxBytes / 8) return;
    std::error_code ec;
    fs::create_directories(_folder, ec);
    Header header{};
    std::memcpy(header.magic, MAGIC, sizeof MAGIC);
    header.version = FORMAT_VERSION;
    std::memcpy(header.key, key.digest.data(), key.digest.size());
    header.width = static_cast<std::uint32_t>(buffer.width);
    header.height = static_cast<std::uint32_t>(buffer.height);
    header.referenceWidth = buffer.referenceWidth;
    header.referenceHeight = buffer.referenceHeight;
    header.checksum = Checksum(buffer.pixels.data(), buffer.pixels.size());

    const fs::path file = FileOf(key);
    // The temporary file sits in the same folder, hence normally on the same file system, where a
    // rename replaces the old entry in one step and readers see either the old file or the new
    // one.
    fs::path temporary = file;
    temporary += UniqueSuffix();
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(buffer.pixels.data()),
                  static_cast<std::streamsize>(buffer.pixels.size() * 4));
        // Closing flushes what the stream still buffers, so a full disk may show only here; the
        // result is tested afterwards. A folder that could not be created ends up here too, as a
        // failed open.
        out.close();
        ok = static_cast<bool>(out);
    }
    if (ok) {
        fs::rename(temporary, file, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        std::lock_guard lock(_mutex);
        if (!_writeFailureLogged)
            Log::Warning("PictureDiskCache: cannot write to '" + _folder.string() +
                         "'; pictures are drawn again at every start");
        _writeFailureLogged = true;
        return;
    }
    std::lock_guard lock(_mutex);
    if (_counted)
        _bytes += sizeof header + buffer.pixels.size() * 4;
    else
        CountOnce();  // finds the new entry too
    if (_bytes > _maxBytes) TrimOver();
}

std::uintmax_t PictureDiskCache::Bytes() {
    std::lock_guard lock(_mutex);
    CountOnce();
    return _bytes;
}

// Lists the folder on the first call only; afterwards the total is kept up to date by Load, Store
// and TrimOver.
void PictureDiskCache::CountOnce() {
    if (_counted) return;
    _counted = true;
    _bytes = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_folder, ec))
        if (entry.path().extension() == EXTENSION) _bytes += entry.file_size(ec);
}

void PictureDiskCache::TrimOver() {
    struct Item {
        fs::path path;
        fs::file_time_type used;
        std::uintmax_t size;
    };
    std::vector<Item> items;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        if (entry.path().extension() != EXTENSION) continue;
        items.push_back({entry.path(), entry.last_write_time(ec), entry.file_size(ec)});
    }
    // Oldest first. Load renews the write time of what it returns, so this is the order of last
    // use and not of creation.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.used < b.used; });
    // Added up afresh from the listing, which takes in what other processes have stored or removed
    // since the last count.
    _bytes = 0;
    for (const Item& item : items) _bytes += item.size;
    // Down to three quarters, so the next few stores do not trim again.
    const std::uintmax_t target = _maxBytes / 4 * 3;
    for (const Item& item : items) {
        if (_bytes <= target) break;
        if (fs::remove(item.path, ec)) _bytes -= std::min(_bytes, item.size);
    }
}

}  // namespace engine
