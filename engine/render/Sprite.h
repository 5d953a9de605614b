// A picture to draw: an SVG file (or pixels the game edits), its size in world units at
// 100 px per unit, its pivot and, for resizable drawing, the borders that keep their size.
// Sprites are assets: one shared object per path, so the same picture is the same pointer.
//
// Sprite settings live on the SVG root element:
//   data-pivot="0.5 0"        the pivot, 0..1 from the lower-left corner (default the centre)
//   data-slice="12 8 12 8"    resizable borders in px, CSS order: top right bottom left
//                             (one value for all four, two for vertical and horizontal, ...)
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/DynamicPixels.h"
#include "engine/render/Rect.h"

namespace engine {

// Borders of a resizable sprite in its own pixels: they keep their size while the middle
// stretches. All zero means the whole picture stretches.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite final : public Asset {
public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    // `sourceFile` is the file on disk the backend rasterises.
    Sprite(std::string assetPath, std::string sourceFile, Vec2 pixelSize, Vec2 pivot = {0.5f, 0.5f},
           SpriteBorder border = {});
    // A sprite showing pixels the game edits; one pixel is 0.01 world unit.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<DynamicPixels> pixels,
                                          Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});

    const std::string& sourceFile() const { return _sourceFile; }  // empty for dynamic sprites
    const std::shared_ptr<DynamicPixels>& pixels() const { return _pixels; }
    bool isDynamic() const { return _pixels != nullptr; }

    Vec2 pixelSize() const { return _pixelSize; }               // at reference scale
    Vec2 size() const { return _pixelSize / PIXELS_PER_UNIT; }  // world units
    Vec2 pivot() const { return _pivot; }
    const SpriteBorder& border() const { return _border; }
    // The picture around its pivot, in world units.
    Rect LocalRect() const {
        const Vec2 s = size();
        return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
    }

private:
    std::string _sourceFile;
    std::shared_ptr<DynamicPixels> _pixels;
    Vec2 _pixelSize;
    Vec2 _pivot;
    SpriteBorder _border;
};

class AssetLoadContext;

// Reads the root element of `fullPath`. Null, with a message naming the file, when it is
// missing, not an SVG or has no size.
std::shared_ptr<Sprite> LoadSprite(const std::string& fullPath, const std::string& assetPath,
                                   std::string& error);
// The asset system's loader for ".svg" files (registered with it by this module).
std::shared_ptr<Sprite> LoadSprite(AssetLoadContext& ctx);
// The same from text already read (`fullPath` only names it in messages and for drawing).
std::shared_ptr<Sprite> ParseSprite(std::string_view svgText, const std::string& fullPath,
                                    const std::string& assetPath, std::string& error);

}  // namespace engine
