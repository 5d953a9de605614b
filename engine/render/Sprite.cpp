/*
 * Builds sprites either from SVG text or around pixels held in memory. Both LoadSprite overloads
 * and ParseSprite end in Parse, which reads the root element, its size, the pivot and the slice
 * borders, and makes a Sprite only if all of them succeed. Parse reports a bare reason, and its
 * callers decide how to pass it on. The drawing itself is not kept: the sprite holds the file's
 * path for later rasterising.
 */
#include "engine/render/Sprite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/render/SvgHeader.h"

namespace engine {

Sprite::Sprite(std::string assetPath, std::string sourceFile, Vec2 pixelSize, Vec2 pivot,
               SpriteBorder border)
    : Asset(std::move(assetPath)),
      _sourceFile(std::move(sourceFile)),
      _pixelSize(pixelSize),
      _pivot(pivot),
      _border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<DynamicPixels> pixels,
                                       Vec2 pivot, SpriteBorder border) {
    const Vec2 size =
        pixels ? Vec2(static_cast<float>(pixels->width()), static_cast<float>(pixels->height()))
               : Vec2{};
    // The empty source file goes with dynamic sprites. The size is taken from the pixels once,
    // here; null pixels give a zero size and a sprite that is not dynamic.
    auto s = std::make_shared<Sprite>(std::move(name), std::string{}, size, pivot, border);
    s->_pixels = std::move(pixels);
    return s;
}

namespace {

constexpr long MAX_SPRITE_FILE_BYTES = 32L << 20;

// A missing attribute is a success that leaves the caller's default pivot in place.
bool ReadPivot(const SvgRoot& root, Vec2& pivot, std::string& error) {
    const std::string* v = root.Find("data-pivot");
    if (!v) return true;
    const auto n = Svg::ParseNumbers(*v, 2, 2);
    if (!n) {
        error = "data-pivot \"" + *v + "\" is not two numbers \"x y\"";
        return false;
    }
    pivot = {(*n)[0], (*n)[1]};
    return true;
}

// Needs the picture's size beforehand, because opposite borders together may fill it but not
// exceed it. The border is written only on success.
bool ReadSlice(const SvgRoot& root, Vec2 pixelSize, SpriteBorder& border, std::string& error) {
    const std::string* v = root.Find("data-slice");
    if (!v) return true;
    const auto n = Svg::ParseNumbers(*v, 1, 4);
    bool ok = n.has_value();
    for (size_t i = 0; ok && i < n->size(); ++i) ok = (*n)[i] >= 0;
    if (!ok) {
        error = "data-slice \"" + *v + "\" is not one to four non-negative numbers of px";
        return false;
    }
    // CSS shorthand: top, right, bottom, left with the missing ones mirrored.
    const auto& s = *n;
    // "12 8" gives top 12, right 8, bottom 12 and left 8.
    const float top = s[0];
    const float right = s.size() > 1 ? s[1] : top;
    const float bottom = s.size() > 2 ? s[2] : top;
    const float left = s.size() > 3 ? s[3] : right;
    if (left + right > pixelSize.x || top + bottom > pixelSize.y) {
        error = "data-slice \"" + *v + "\" is larger than the picture (" +
                std::to_string(static_cast<int>(pixelSize.x)) + " x " +
                std::to_string(static_cast<int>(pixelSize.y)) + " px)";
        return false;
    }
    // SpriteBorder's order is left, bottom, right, top, not the CSS order, so "12 8" is stored as
    // 8, 12, 8, 12.
    border = {left, bottom, right, top};
    return true;
}

// Null with the reason (not naming the file) when the text is no usable sprite.
std::shared_ptr<Sprite> Parse(std::string_view svgText, const std::string& fullPath,
                              const std::string& assetPath, std::string& why) {
    SvgRoot root;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    // The order matters: ReadSlice uses the size that IntrinsicSize fills in, and the chain stops
    // at the first failure, so why holds that step's reason.
    if (!Svg::ReadRoot(svgText, root, why) || !Svg::IntrinsicSize(root, size, why) ||
        !ReadPivot(root, pivot, why) || !ReadSlice(root, size, border, why))
        return nullptr;
    return std::make_shared<Sprite>(assetPath, fullPath, size, pivot, border);
}

// Runs during static initialisation to register the loader. The cast picks the one-argument
// LoadSprite, since the bare name is overloaded.
[[maybe_unused]] const bool kh_sprite_loader = AssetLoaderRegistry::Add(AssetLoader::For<Sprite>(
    "Sprite", {".svg"}, true,
    static_cast<std::shared_ptr<Sprite> (*)(AssetLoadContext&)>(&LoadSprite)));

}  // namespace

std::shared_ptr<Sprite> ParseSprite(std::string_view svgText, const std::string& fullPath,
                                    const std::string& assetPath, std::string& error) {
    std::string why;
    auto sprite = Parse(svgText, fullPath, assetPath, why);
    if (!sprite) error = fullPath + ": " + why;
    return sprite;
}

std::shared_ptr<Sprite> LoadSprite(AssetLoadContext& ctx) {
    std::string text;
    if (!ctx.ReadFile(text)) return nullptr;
    std::string why;
    auto sprite = Parse(text, ctx.file().string(), ctx.path(), why);
    // The reason is handed over without the path, unlike in the overload below, which puts it in
    // front.
    if (!sprite) ctx.Error(why);
    return sprite;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& fullPath, const std::string& assetPath,
                                   std::string& error) {
    std::FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) {
        error = fullPath + ": cannot be read (" + std::strerror(errno) + ")";
        return nullptr;
    }
    std::string text;
    char buffer[16384];
    size_t n = 0;
    // A return of 0 means either end of file or a read error; ferror tells them apart afterwards.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
        // Checked after each block, so an oversized file is given up at most 16 KiB past the limit
        // instead of being read whole.
        if (static_cast<long>(text.size()) > MAX_SPRITE_FILE_BYTES) {
            std::fclose(f);
            error = fullPath + ": too large for a sprite (over 32 MiB)";
            return nullptr;
        }
    }
    // Must be asked before fclose, after which the stream may no longer be used.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = fullPath + ": cannot be read (read error)";
        return nullptr;
    }
    return ParseSprite(text, fullPath, assetPath, error);
}

}  // namespace engine
