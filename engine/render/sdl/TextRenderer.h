// Text through SDL2_ttf in "DejaVu Sans" (found by fontconfig; Latin and Cyrillic): UTF-8
// strings rendered to cached textures and drawn with the same affine transforms as sprites.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/render/sdl/Affine2D.h"
#include "engine/render/sdl/RenderTypes.h"
#include "engine/render/sdl/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class RenderDevice;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32;  // em size in output pixels
    int wrapWidth = 0;   // lines longer than this break between words; 0: only at '\n'
    TextAlign align = TextAlign::Left;
    bool bold = false;
    constexpr bool operator==(const TextStyle&) const = default;
};

struct TextRendererOptions {
    std::string family = "DejaVu Sans";
    std::size_t maxEntries = 512;       // cached strings kept at most
    std::uint64_t maxIdleFrames = 600;  // Trim drops strings not drawn for this long
    // Strings only measured, never drawn (the sizes a best fit tried), go sooner.
    std::uint64_t maxMeasuredIdleFrames = 60;
    // Font sizes kept open (a face with its glyph cache each, a fifth of a megabyte or so);
    // past it the one used longest ago closes.
    std::size_t maxFonts = 8;
};

class TextRenderer {
public:
    explicit TextRenderer(RenderDevice& device, TextRendererOptions options = {});
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Ok() const { return !_regularPath.empty(); }  // a font was found; else nothing draws
    const std::string& FontPath() const { return _regularPath; }
    const std::string& FontFamily() const { return _family; }
    bool HasGlyph(char32_t codepoint);

    // The string in white (premultiplied), for tinting at draw time; an invalid texture for an
    // empty string. Valid until evicted; an entry used this frame is never evicted.
    const Texture& Get(std::string_view text, const TextStyle& style);
    // The rendered lines' size in pixels (height of one line for an empty string).
    PixelSize Measure(std::string_view text, const TextStyle& style);
    // The layout box: as Measure, but as wide as the wrap width when there is one, since
    // alignment places the lines inside that width.
    PixelSize BoxSize(std::string_view text, const TextStyle& style);
    int LineHeight(const TextStyle& style);

    // Draws the text box: `transform` maps box pixels (0,0 top-left) to output pixels, and
    // `pivot` (fractions of the box) is the point that lands on the transform's origin.
    void Draw(std::string_view text, const TextStyle& style, const Affine2D& transform,
              RenderColor color, Point2F pivot = {});

    void Trim();  // drops strings not drawn for maxIdleFrames; call once a frame
    void Clear();
    std::size_t Count() const { return _entries.size(); }
    std::size_t Bytes() const;                               // of the cached strings' textures
    std::size_t FontCount() const { return _fonts.size(); }  // faces open, one per size

private:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
        bool drawn = false;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;  // in calls to Font
    };
    TTF_Font* Font(int pixelSize, bool bold);
    // The cached string, made first if need be; null for an empty one.
    Entry* EntryFor(std::string_view text, const TextStyle& style);
    static std::string Key(std::string_view text, const TextStyle& style);
    void EvictOverCount();

    RenderDevice& _device;
    TextRendererOptions _options;
    bool _ttfStarted = false;
    std::string _regularPath, _boldPath, _family;
    std::map<std::pair<int, bool>, OpenFont> _fonts;
    std::uint64_t _fontUses = 0;
    std::unordered_map<std::string, Entry> _entries;
    Texture _none;
};

}  // namespace engine
