#include "engine/render/sdl/SvgTextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SvgRasterizer.h"

namespace engine {

SvgTextureCache::SvgTextureCache(RenderDevice& device, SvgTextureCacheOptions options)
    : _device(device), _options(options) {}

int SvgTextureCache::Bucket(float pixels) {
    // Between two powers of two there is one step at 1.5x: at most a third more pixels than
    // needed, and few enough sizes that a scaling sprite settles quickly.
    for (int power = 16; power < SvgRasterizer::MAX_EDGE; power *= 2) {
        if (pixels <= static_cast<float>(power)) return power;
        if (pixels <= static_cast<float>(power + power / 2)) return power + power / 2;
    }
    return SvgRasterizer::MAX_EDGE;
}

PixelSize SvgTextureCache::RasterSize(SizeF intrinsic, float pixelWidth, float pixelHeight,
                                      int maxTextureSize) {
    const float iw = std::max(intrinsic.width, 1e-3f), ih = std::max(intrinsic.height, 1e-3f);
    const float longest = std::max(iw, ih);
    const float scale = std::max({std::fabs(pixelWidth) / iw, std::fabs(pixelHeight) / ih, 0.0f});
    const int limit = std::clamp(maxTextureSize, 16, SvgRasterizer::MAX_EDGE);
    const int longSide = std::min(Bucket(scale * longest), limit);
    const float k = static_cast<float>(longSide) / longest;
    return {std::clamp(static_cast<int>(std::lround(iw * k)), 1, limit),
            std::clamp(static_cast<int>(std::lround(ih * k)), 1, limit)};
}

std::string SvgTextureCache::Key(const std::string& path, int bucket) {
    return path + '#' + std::to_string(bucket);
}

const SvgTextureCache::Source& SvgTextureCache::SourceOf(const std::string& path) {
    auto it = _sources.find(path);
    if (it != _sources.end()) return it->second;
    std::string error;
    Source source;
    if (std::optional<SizeF> size = SvgRasterizer::IntrinsicSize(path, &error)) {
        source.size = *size;
    } else {
        Log::Warning("SvgTextureCache: cannot load '" + path + "': " + error +
                     "; drawing a placeholder");
        source.size = {SvgRasterizer::PLACEHOLDER_SIZE, SvgRasterizer::PLACEHOLDER_SIZE};
        source.broken = true;
    }
    return _sources.emplace(path, source).first->second;
}

const Texture& SvgTextureCache::Get(const std::string& path, float pixelWidth, float pixelHeight) {
    const Source& source = SourceOf(path);
    const PixelSize size =
        RasterSize(source.size, pixelWidth, pixelHeight, _device.MaxTextureSize());
    std::string key = Key(path, std::max(size.width, size.height));
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        it->second.lastUsed = _device.FrameIndex();
        return it->second.texture;
    }
    const PixelBuffer buffer = source.broken
                                   ? SvgRasterizer::Placeholder(size.width, size.height, path)
                                   : SvgRasterizer::RasterizeSvg(path, size.width, size.height);
    return Store(std::move(key), buffer).texture;
}

PixelBuffer SvgTextureCache::RasterizeForScreen(const std::string& path, float pixelWidth,
                                                float pixelHeight, int maxTextureSize) {
    std::string error;
    std::optional<SizeF> intrinsic = SvgRasterizer::IntrinsicSize(path, &error);
    if (!intrinsic) {
        Log::Warning("SvgTextureCache: cannot load '" + path + "': " + error +
                     "; drawing a placeholder");
        const float side = SvgRasterizer::PLACEHOLDER_SIZE;
        const PixelSize size = RasterSize({side, side}, pixelWidth, pixelHeight, maxTextureSize);
        return SvgRasterizer::Placeholder(size.width, size.height, path);
    }
    const PixelSize size = RasterSize(*intrinsic, pixelWidth, pixelHeight, maxTextureSize);
    return SvgRasterizer::RasterizeSvg(path, size.width, size.height);
}

const Texture& SvgTextureCache::Insert(const std::string& path, const PixelBuffer& buffer) {
    if (!_sources.contains(path)) {
        Source source;
        source.size = {
            buffer.referenceWidth > 0 ? buffer.referenceWidth : static_cast<float>(buffer.width),
            buffer.referenceHeight > 0 ? buffer.referenceHeight
                                       : static_cast<float>(buffer.height)};
        source.broken = buffer.placeholder;
        _sources.emplace(path, source);
    }
    std::string key = Key(path, std::max(buffer.width, buffer.height));
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        _bytes -= it->second.texture.Bytes();
        _entries.erase(it);
    }
    return Store(std::move(key), buffer).texture;
}

bool SvgTextureCache::Contains(const std::string& path, float pixelWidth, float pixelHeight) const {
    auto source = _sources.find(path);
    if (source == _sources.end()) return false;
    const PixelSize size =
        RasterSize(source->second.size, pixelWidth, pixelHeight, _device.MaxTextureSize());
    return _entries.contains(Key(path, std::max(size.width, size.height)));
}

SvgTextureCache::Entry& SvgTextureCache::Store(std::string key, const PixelBuffer& buffer) {
    Entry entry;
    entry.texture = _device.Upload(buffer);
    entry.lastUsed = _device.FrameIndex();
    _bytes += entry.texture.Bytes();
    Entry& stored = _entries.insert_or_assign(std::move(key), std::move(entry)).first->second;
    EvictOverBudget();
    return stored;
}

void SvgTextureCache::EvictOverBudget() {
    const std::uint64_t now = _device.FrameIndex();
    while (_bytes > _options.maxBytes) {
        auto oldest = _entries.end();
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->second.lastUsed < now &&
                (oldest == _entries.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == _entries.end()) return;  // everything left is on screen this frame
        _bytes -= oldest->second.texture.Bytes();
        _entries.erase(oldest);
    }
}

void SvgTextureCache::Release(const std::string& path) {
    const std::string prefix = path + '#';
    std::erase_if(_entries, [&](const auto& item) {
        if (item.first.compare(0, prefix.size(), prefix) != 0) return false;
        // A path that itself contains '#' must not release another file's sizes.
        if (item.first.find('#', prefix.size()) != std::string::npos) return false;
        _bytes -= item.second.texture.Bytes();
        return true;
    });
    _sources.erase(path);
}

void SvgTextureCache::Clear() {
    _entries.clear();
    _sources.clear();
    _bytes = 0;
}

void SvgTextureCache::Trim() {
    const std::uint64_t now = _device.FrameIndex();
    std::erase_if(_entries, [&](const auto& item) {
        if (now - item.second.lastUsed <= _options.maxIdleFrames) return false;
        _bytes -= item.second.texture.Bytes();
        return true;
    });
}

}  // namespace engine
