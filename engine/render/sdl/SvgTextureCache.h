// SVG sprites as textures, rasterised once per needed size: on-screen sizes round up to a few
// buckets so a sprite that grows slowly is not rasterised every frame; idle sizes are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/sdl/PixelBuffer.h"
#include "engine/render/sdl/RenderTypes.h"
#include "engine/render/sdl/Texture.h"

namespace engine {

class RenderDevice;

struct SvgTextureCacheOptions {
    std::size_t maxBytes = std::size_t{256} << 20;  // GPU memory the cache may hold
    std::uint64_t maxIdleFrames = 600;              // Trim drops entries not drawn for this long
};

class SvgTextureCache {
public:
    explicit SvgTextureCache(RenderDevice& device, SvgTextureCacheOptions options = {});

    // The texture of `path` for drawing at about pixelWidth x pixelHeight output pixels
    // (for a unit-quad transform: its ScaleX() and ScaleY()). Rasterises on first need; a
    // missing or broken file gives a placeholder, logged once. The reference stays valid until
    // the entry is evicted or released; an entry used this frame is never evicted.
    const Texture& Get(const std::string& path, float pixelWidth, float pixelHeight);

    // Background loading: a worker calls RasterizeForScreen with the device's MaxTextureSize,
    // the render thread hands the result to Insert; a later Get at that size finds it.
    static PixelBuffer RasterizeForScreen(const std::string& path, float pixelWidth,
                                          float pixelHeight, int maxTextureSize);
    const Texture& Insert(const std::string& path, const PixelBuffer& buffer);
    bool Contains(const std::string& path, float pixelWidth, float pixelHeight) const;

    // Forgets every size of `path` (and its intrinsic size, so an edited file is read again).
    void Release(const std::string& path);
    void Clear();
    // Drops entries not used for maxIdleFrames frames. Call once a frame.
    void Trim();

    std::size_t Count() const { return _entries.size(); }
    std::size_t Bytes() const { return _bytes; }

    // The bucket a pixel length rounds up to: 16, 24, 32, 48, 64, ... (steps of 1.5 and 1.33).
    static int Bucket(float pixels);
    // The raster size for a picture of `intrinsic` px shown at pixelWidth x pixelHeight: the
    // longer side is bucketed, the aspect kept, and nothing exceeds maxTextureSize.
    static PixelSize RasterSize(SizeF intrinsic, float pixelWidth, float pixelHeight,
                                int maxTextureSize);

private:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    struct Source {
        SizeF size;
        bool broken = false;
    };
    const Source& SourceOf(const std::string& path);
    static std::string Key(const std::string& path, int bucket);
    Entry& Store(std::string key, const PixelBuffer& buffer);
    void EvictOverBudget();

    RenderDevice& _device;
    SvgTextureCacheOptions _options;
    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, Source> _sources;
    std::size_t _bytes = 0;
};

}  // namespace engine
