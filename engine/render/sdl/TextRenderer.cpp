/*
 * Renders strings to white, premultiplied textures and draws them tinted as quads. The constructor
 * looks up the font files once; without a regular face no string gets a texture. Drawing and
 * measuring share one lookup keyed by text and style, so measuring a string already makes the
 * texture that drawing it uses. A miss takes an open font or opens one, renders through SDL_ttf,
 * uploads the pixels and may push out older strings.
 */
#include "engine/render/sdl/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/sdl/FontLocator.h"
#include "engine/render/sdl/PixelBuffer.h"
#include "engine/render/sdl/RenderDevice.h"

namespace engine {
namespace {

// Larger requests are rendered at this size, though their cache key keeps the size asked for.
constexpr int MAX_PIXEL_SIZE = 1024;

int TtfAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextRenderer::TextRenderer(RenderDevice& device, TextRendererOptions options)
    : _device(device), _options(std::move(options)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("TextRenderer: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    // Set before the font search, so the destructor pairs TTF_Quit with this TTF_Init even when no
    // font is found.
    _ttfStarted = true;
    const std::optional<FontMatch> regular = FontLocator::Find(_options.family, false);
    if (!regular) {
        Log::Error("TextRenderer: fontconfig finds no font for '" + _options.family +
                   "'; text will not be drawn");
        return;
    }
    if (regular->family != _options.family)
        Log::Warning("TextRenderer: font '" + _options.family + "' is not installed; using '" +
                     regular->family + "' from " + regular->path);
    _regularPath = regular->path;
    _family = regular->family;
    const std::optional<FontMatch> bold = FontLocator::Find(_options.family, true);
    // Without a real bold face SDL_ttf emboldens the regular one.
    if (bold && bold->bold && bold->path != regular->path) _boldPath = bold->path;
}

TextRenderer::~TextRenderer() {
    _entries.clear();
    // Fonts must close before TTF_Quit shuts the library down.
    for (auto& [key, open] : _fonts)
        if (open.font) TTF_CloseFont(open.font);
    if (_ttfStarted) TTF_Quit();
}

// Returns the face for this size and weight, or null. Age is counted in calls rather than frames,
// so fonts asked for within one frame still have an order.
TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
    if (!Ok()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    const auto key = std::make_pair(pixelSize, bold);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        it->second.lastUsed = ++_fontUses;
        return it->second.font;
    }
    // Callers use a font only until they ask for another, so the one used longest ago may go.
    if (_fonts.size() >= std::max<std::size_t>(_options.maxFonts, 1)) {
        // The limit counts as at least 1, and a slot is freed before the new face opens, so the
        // map never grows past it.
        auto oldest = std::min_element(
            _fonts.begin(), _fonts.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        _fonts.erase(oldest);
    }
    const std::string& path = bold && !_boldPath.empty() ? _boldPath : _regularPath;
    // SDL_ttf sizes are points at 72 dpi: one point is one pixel.
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Error("TextRenderer: cannot open font '" + path + "': " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (bold && _boldPath.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A failed open is stored as null too, so that size is neither retried nor logged again until
    // its slot is evicted.
    _fonts.emplace(key, OpenFont{font, ++_fontUses});
    return font;
}

bool TextRenderer::HasGlyph(char32_t codepoint) {
    TTF_Font* font = Font(32, false);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

int TextRenderer::LineHeight(const TextStyle& style) {
    TTF_Font* font = Font(style.pixelSize, style.bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

std::string TextRenderer::Key(std::string_view text, const TextStyle& style) {
    std::string key(text);
    // The zero byte parts the text from the style: "a" in the default style gives a, the zero
    // byte, then 32,0,0,r.
    key += '\0';
    key += std::to_string(style.pixelSize) + ',' + std::to_string(style.wrapWidth) + ',' +
           std::to_string(static_cast<int>(style.align)) + (style.bold ? ",b" : ",r");
    return key;
}

const Texture& TextRenderer::Get(std::string_view text, const TextStyle& style) {
    Entry* entry = EntryFor(text, style);
    if (!entry) return _none;
    entry->drawn = true;  // the caller draws it
    return entry->texture;
}

TextRenderer::Entry* TextRenderer::EntryFor(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    std::string key = Key(text, style);
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        // Measuring renews this stamp as well, so a string measured every frame stays cached even
        // if it is not drawn.
        it->second.lastUsed = _device.FrameIndex();
        return &it->second;
    }
    Entry entry;
    entry.lastUsed = _device.FrameIndex();
    if (TTF_Font* font = Font(style.pixelSize, style.bold)) {
        // One face serves styles of different alignment, so the alignment is set again before each
        // render.
        TTF_SetFontWrappedAlign(font, TtfAlign(style.align));
        const std::string line(text);
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), SDL_Color{255, 255, 255, 255},
                                           static_cast<Uint32>(std::max(style.wrapWidth, 0)));
        SDL_Surface* surface =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        if (!surface) {
            Log::Warning("TextRenderer: cannot render \"" + line + "\": " + TTF_GetError());
        } else {
            PixelBuffer buffer;
            buffer.width = surface->w;
            buffer.height = surface->h;
            buffer.source = "text \"" + line + "\"";
            buffer.pixels.resize(static_cast<std::size_t>(surface->w) *
                                 static_cast<std::size_t>(surface->h));
            SDL_LockSurface(surface);
            for (int y = 0; y < surface->h; ++y) {
                // Rows are stepped by the pitch in bytes, since SDL may pad them, while the buffer
                // is packed at exactly w pixels a row.
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    // White glyphs: premultiplied, every channel equals the coverage.
                    const std::uint32_t a = row[x] >> 24;
                    buffer
                        .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) +
                                static_cast<std::size_t>(x)] = (a << 24) | (a << 16) | (a << 8) | a;
                }
            }
            SDL_UnlockSurface(surface);
            SDL_FreeSurface(surface);
            entry.texture = _device.Upload(buffer);
        }
    }
    // Stored even when there was no font or the rendering failed: the entry then has an invalid
    // texture, and the string is not tried again until it leaves the cache. Pointers into an
    // unordered_map survive rehashing and the erasing of other entries, so the result holds after
    // the eviction below.
    Entry& stored = _entries.insert_or_assign(std::move(key), std::move(entry)).first->second;
    EvictOverCount();  // never the entry just made: it was used this frame
    return &stored;
}

// Leaves `drawn` unset, so a string that is only measured falls under the shorter idle limit. A
// non-empty string that could not be rendered measures 0 by 0.
PixelSize TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    const Entry* entry = EntryFor(text, style);
    const Texture& texture = entry ? entry->texture : _none;
    if (!texture.Valid()) return {0, text.empty() ? LineHeight(style) : 0};
    return {texture.Width(), texture.Height()};
}

PixelSize TextRenderer::BoxSize(std::string_view text, const TextStyle& style) {
    PixelSize size = Measure(text, style);
    if (style.wrapWidth > 0) size.width = std::max(size.width, style.wrapWidth);
    return size;
}

void TextRenderer::Draw(std::string_view text, const TextStyle& style, const Affine2D& transform,
                        RenderColor color, Point2F pivot) {
    Entry* entry = EntryFor(text, style);
    if (!entry || !entry->texture.Valid()) return;
    entry->drawn = true;
    const Texture& texture = entry->texture;
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    // Alignment shifts the texture inside the box, and the pivot is taken from the box, not the
    // texture. A centred text 180 wide with a wrap width of 300 gets an offset of 60; with pivot.x
    // 0.5 it moves by 60 - 150 = -90 and so spans -90 to 90 around the origin.
    const float boxW = style.wrapWidth > 0 ? std::max(w, static_cast<float>(style.wrapWidth)) : w;
    float offset = 0;
    if (style.align == TextAlign::Center) offset = (boxW - w) / 2;
    if (style.align == TextAlign::Right) offset = boxW - w;
    const Affine2D local =
        Affine2D::Translation(offset - pivot.x * boxW, -pivot.y * h) * Affine2D::Scaling(w, h);
    _device.DrawQuad(texture, transform * local, color);
}

// Each pass scans the whole map for the entry with the oldest stamp, passing over those used this
// frame because callers may still hold their textures. The count can therefore stay above
// maxEntries for a frame that uses more strings than that.
void TextRenderer::EvictOverCount() {
    const std::uint64_t now = _device.FrameIndex();
    while (_entries.size() > _options.maxEntries) {
        auto oldest = _entries.end();
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->second.lastUsed < now &&
                (oldest == _entries.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == _entries.end()) return;  // all on screen this frame
        _entries.erase(oldest);
    }
}

void TextRenderer::Trim() {
    const std::uint64_t now = _device.FrameIndex();
    std::erase_if(_entries, [&](const auto& item) {
        const Entry& entry = item.second;
        // The comparison is strict: with the default limits a drawn string goes at 601 idle frames
        // and one only measured at 61.
        return now - entry.lastUsed >
               (entry.drawn ? _options.maxIdleFrames : _options.maxMeasuredIdleFrames);
    });
}

std::size_t TextRenderer::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : _entries) bytes += entry.texture.Bytes();
    return bytes;
}

// Open fonts stay; references that Get returned into the cache end here.
void TextRenderer::Clear() {
    _entries.clear();
}

}  // namespace engine
