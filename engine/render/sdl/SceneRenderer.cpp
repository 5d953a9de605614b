/*
 * Draws a scene through the render device: the main camera's sprites, labels and particles first,
 * then the interface on top. Each drawable's local box is turned into an affine map to output
 * pixels, and the scale of that map decides how large its picture is requested. Pictures missing
 * on the first pass are collected in a shared wait list, and the frame is then drawn a second
 * time. Attaching hands the scene callbacks that point back here, so they are withdrawn before the
 * renderer goes away. Pictures can also be requested ahead of time for a subtree, with the same
 * size arithmetic as drawing.
 */
#include "engine/render/sdl/SceneRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentQuery.h"
#include "engine/render/DrawList.h"
#include "engine/render/DynamicPixels.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePixelReader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/sdl/PictureWorkers.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SvgRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr int PARTICLE_TEXTURE_SIZE = 64;
constexpr int MAX_TILES = 256;  // per axis: a typo in a size must not submit millions of quads

SliceBorders ToSlice(const SpriteBorder& b) {
    return {b.left, b.top, b.right, b.bottom};
}

// The range test comes first because shifting by a negative count, or by the full width of the
// mask, is undefined. A mask of 5 (binary 101) shows layers 0 and 2.
bool LayerShown(const Camera& camera, int layer) {
    return layer >= 0 && layer < 32 && ((camera.cullingMask >> layer) & 1) != 0;
}

// One piece of a nine-slice: [x0, x1] x [y0, y1] of the box, showing [u0, u1] x [v0, v1].
void DrawPiece(RenderDevice& device, const Texture& texture, const Affine2D& box, float x0,
               float x1, float y0, float y1, UvRect uv, RenderColor tint) {
    // Zero borders, or borders that use up the whole box, leave cells without area; they are
    // dropped here so that callers need not test for them.
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    device.DrawQuad(texture, box * Affine2D{x1 - x0, 0, 0, y1 - y0, x0, y0}, tint, uv);
}

// Along one axis of a nine-slice: the cells' box positions and texture coordinates, with the
// middle cell split into repeats of its reference length when tiling.
struct Span {
    float p0, p1, t0, t1;
};
// The first and last spans are the borders, which DrawNine relies on to find the middle. Tiled
// with length 130, reference 60 and borders of 10: the middle runs from 10 to 120, one tile is 40,
// and the spans are 10-50, 50-90 and 90-120, the last showing 30/40 of the tile's texture.
std::vector<Span> SliceAxis(float length, float reference, float lead, float trail, bool tiled) {
    // Borders too large for the box shrink by one common factor: 10 + 10 in a length of 15 gives k
    // = 0.75, so both become 7.5 and the middle is empty. The texture coordinates below use the
    // unscaled borders, so the whole border picture is still shown, only smaller.
    const float k = lead + trail > length ? length / (lead + trail) : 1.0f;
    const float a = lead * k, b = length - trail * k;
    const float ta = std::min(lead / reference, 1.0f),
                tb = std::max(1.0f - trail / reference, 0.0f);
    std::vector<Span> out{{0, a, 0, ta}};
    const float tile = reference - lead - trail;
    // Borders that leave next to nothing of the reference cannot be repeated: the tile length is a
    // divisor below, and a tiny one would ask for a huge number of tiles. The middle is stretched
    // instead.
    if (!tiled || tile <= 0.5f) {
        out.push_back({a, b, ta, tb});
    } else {
        // The small subtraction absorbs rounding: a middle of exactly two tiles that computes as
        // 2.0000002 would otherwise round up to a third, invisible sliver.
        const int count = std::min(MAX_TILES, static_cast<int>(std::ceil((b - a) / tile - 1e-3f)));
        for (int i = 0; i < count; ++i) {
            const float s = a + static_cast<float>(i) * tile;
            const float e = std::min(b, s + tile);
            out.push_back({s, e, ta, ta + (tb - ta) * (e - s) / tile});
        }
    }
    out.push_back({b, length, tb, 1});
    return out;
}

// A resizable picture: borders keep their size, the middle stretches (or repeats, tiled).
// `box` maps box pixels (width x height, reference pixels of the texture, y down) to output.
void DrawNine(RenderDevice& device, const Texture& texture, const Affine2D& box, float width,
              float height, SliceBorders borders, RenderColor tint, bool fillCenter, bool tiled) {
    // The plain stretched case is left to the device. The code below handles what DrawSliced has
    // no parameter for: repeated cells and an empty centre.
    if (!tiled && fillCenter) {
        device.DrawSliced(texture, box, width, height, borders, tint);
        return;
    }
    // A texture without a reference size takes the box's own, because SliceAxis divides by it.
    const float refW = texture.ReferenceWidth() > 0 ? texture.ReferenceWidth() : width;
    const float refH = texture.ReferenceHeight() > 0 ? texture.ReferenceHeight() : height;
    const std::vector<Span> cols =
        SliceAxis(width, refW, std::max(0.0f, borders.left), std::max(0.0f, borders.right), tiled);
    const std::vector<Span> rows =
        SliceAxis(height, refH, std::max(0.0f, borders.top), std::max(0.0f, borders.bottom), tiled);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < cols.size(); ++c) {
            // Tiling makes the number of rows and columns vary, so the middle is whatever is
            // neither first nor last on both axes. With fillCenter off only the frame around it is
            // drawn.
            const bool middle = r > 0 && r + 1 < rows.size() && c > 0 && c + 1 < cols.size();
            if (middle && !fillCenter) continue;
            DrawPiece(device, texture, box, cols[c].p0, cols[c].p1, rows[r].p0, rows[r].p1,
                      {cols[c].t0, rows[r].t0, cols[c].t1, rows[r].t1}, tint);
        }
    }
}

// Premultiplied white with a soft rim: the default look of a particle.
PixelBuffer SoftDisc(int size) {
    PixelBuffer buffer;
    buffer.width = buffer.height = size;
    buffer.source = "particle";
    buffer.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float c = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's centre from the disc's centre, as a fraction of the radius:
            // 0 in the middle, 1 at the rim. The corners exceed 1 and end up transparent.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
            // Fully opaque up to 0.55 of the radius, then a smoothstep down to zero at the rim. At
            // d = 0.775, t is 0.5 and the alpha comes out at about 128.
            const float t = std::clamp((1.0f - d) / 0.45f, 0.0f, 1.0f);
            const auto a = static_cast<std::uint32_t>(std::lround(t * t * (3 - 2 * t) * 255));
            // Premultiplied white has each colour channel equal to its alpha, so the same value
            // goes into all four bytes.
            buffer.pixels[static_cast<std::size_t>(y * size + x)] =
                (a << 24) | (a << 16) | (a << 8) | a;
        }
    return buffer;
}

// An SVG sprite's pixels as straight-alpha RGBA for the game to edit.
std::shared_ptr<DynamicPixels> RasterizeForEditing(const Sprite& sprite, int width, int height,
                                                   std::string& error) {
    if (sprite.sourceFile().empty()) {
        error = "the sprite has no picture file";
        return nullptr;
    }
    const PixelBuffer buffer = SvgRasterizer::RasterizeSvg(sprite.sourceFile(), width, height);
    if (buffer.placeholder || buffer.width != width || buffer.height != height) {
        error = "cannot rasterise '" + sprite.sourceFile() + "'";
        return nullptr;
    }
    auto pixels = std::make_shared<DynamicPixels>(width, height);
    std::vector<std::uint8_t>& data = pixels->data();
    for (std::size_t i = 0; i < buffer.pixels.size(); ++i) {
        const std::uint32_t p = buffer.pixels[i];
        const std::uint32_t a = p >> 24;
        // Undoes the premultiplication with rounding: a channel of 64 at alpha 128 gives (64 * 255
        // + 64) / 128 = 128. Zero alpha would divide by zero and yields 0, and the minimum keeps a
        // channel larger than its alpha from wrapping around in a byte.
        auto straight = [a](std::uint32_t v) {
            return static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, (v * 255 + a / 2) / a)
                                               : 0);
        };
        data[i * 4] = straight((p >> 16) & 0xFF);
        data[i * 4 + 1] = straight((p >> 8) & 0xFF);
        data[i * 4 + 2] = straight(p & 0xFF);
        data[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
    pixels->MarkChanged();
    return pixels;
}

// Takes the extremes of all four corners, since the transform flips y and may also rotate. The
// result is the enclosing axis-aligned box, so for a turned rectangle it is larger than the
// rectangle itself.
PixelRect PixelBoundsOf(const Rect& world, const Affine2D& worldToPixels) {
    const Point2F c[4] = {worldToPixels.Apply(world.xMin(), world.yMin()),
                          worldToPixels.Apply(world.xMax(), world.yMin()),
                          worldToPixels.Apply(world.xMax(), world.yMax()),
                          worldToPixels.Apply(world.xMin(), world.yMax())};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Point2F& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Both edges are rounded and the size is their difference, so rectangles that share an edge
    // still meet. From 10.4 to 20.6 the edges become 10 and 21, a width of 11; rounding the width
    // 10.2 by itself would put the right edge at 20.
    const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    return PixelRect{left, top, static_cast<int>(std::lround(x1)) - left,
                     static_cast<int>(std::lround(y1)) - top};
}

// Rectangles that do not meet give a size of zero, not a negative one: spans 0-10 and 20-30 yield
// x0 = 20, x1 = 10 and width 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SceneRenderer::SceneRenderer(RenderDevice& device, SvgTextureCacheOptions pictures)
    : _device(device), _svg(device, std::move(pictures)), _text(device), _blocks(_text) {
    // Measures the line height at a 100-pixel em to get a ratio, for example 120 / 100 = 1.2.
    // DrawLabel divides by it, so a font that reports no line height falls back to 1.
    const int line = _text.LineHeight({.pixelSize = 100});
    _lineHeightPerEm = line > 0 ? static_cast<float>(line) / 100.0f : 1.0f;
}

// The scene's callbacks capture this renderer, so they must be gone before it is. Only the scene's
// address is kept, so a scene still attached has to be alive at this point; one that ends earlier
// must be detached first.
SceneRenderer::~SceneRenderer() {
    if (_attached) Detach(*_attached);
}

void SceneRenderer::Attach(Scene& scene) {
    // Layout measures at one pixel per canvas unit, independent of the output's resolution. Font
    // size and wrap width are kept to at least 1 after rounding, because a wrap width of 0 stands
    // for no wrapping.
    scene.System<UiSystem>().SetTextMeasurer([this](const Text& t, float wrapWidth) -> Vec2 {
        // Canvas units are the text's reference pixels.
        const TextStyle style{
            .pixelSize = std::max(1, static_cast<int>(std::lround(t.fontSize))),
            .wrapWidth = wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth))) : 0,
            .align = TextAlignOf(t.alignment),
            .bold = IsBold(t.fontStyle)};
        const SizeF s = _blocks.Measure(t.text, style, t.lineSpacing);
        return {s.width, s.height};
    });
    scene.System<SpritePixelReader>().SetRasterizer(&RasterizeForEditing);
    scene.System<Pictures>().SetBackend(this);
    // The callback keeps a reference to the scene, which is why Detach has to reset it.
    _svg.SetShownOwners(
        [&scene](std::unordered_set<const void*>& shown) { AddShownSprites(scene, shown); });
    _attached = &scene;
}

void SceneRenderer::AddShownSprites(const Scene& scene, std::unordered_set<const void*>& shown) {
    // Every picture an active object holds counts, drawn or not (behind a cover, see-through,
    // off screen): it may be on screen the next frame. Only hidden subtrees are left out.
    auto add = [&](const std::shared_ptr<Sprite>& sprite) {
        // Converting to void* drops the type, and a base subobject can have a different address
        // from the whole object. Going through Asset first fixes which address identifies the
        // sprite, so lookups in this set must use the Asset pointer as well.
        if (sprite) shown.insert(static_cast<const Asset*>(sprite.get()));
    };
    // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
    // Returning at an inactive object also skips its children, so testing activeSelf at each level
    // is enough.
    auto visit = [&](auto& self, const GameObject& object) -> void {
        if (!object.activeSelf()) return;
        for (const auto& component : object.components()) {
            if (const auto* r = ComponentAs<SpriteRenderer>(component.get()))
                add(r->sprite);
            else if (const auto* image = ComponentAs<Image>(component.get()))
                add(image->sprite);
        }
        for (const Transform* child : object.transform()->children())
            self(self, *child->gameObject());
    };
    for (const Transform* root : scene.roots()) visit(visit, *root->gameObject());
}

// Uses lookups that may return null, so a scene without one of these systems is fine. The picture
// backend is cleared only if it is still this renderer, so that another one registered since then
// stays in place.
void SceneRenderer::Detach(Scene& scene) {
    if (UiSystem* ui = scene.FindSystem<UiSystem>()) ui->SetTextMeasurer({});
    if (auto* reader = scene.FindSystem<SpritePixelReader>()) reader->SetRasterizer({});
    if (auto* pictures = scene.FindSystem<Pictures>(); pictures && pictures->backend() == this)
        pictures->SetBackend(nullptr);
    if (_attached == &scene) {
        _svg.SetShownOwners({});
        _attached = nullptr;
    }
}

// Keeps the matrix's x axis, y axis and translation, in that order, and drops everything about z:
// drawing is flat, and depth matters only for sorting.
Affine2D SceneRenderer::ToAffine(const Mat4& m) {
    return {m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
}

// Also bridges a camera whose pixel size differs from the drawable's. With an output of 1080 x
// 1920 and a camera of 540 x 960 both scales are 2: screen point (0, 0) lands at (0, 1920) and
// (540, 960) at (1080, 0).
Affine2D SceneRenderer::WorldToPixels(const Camera& camera) const {
    // Camera screen points have y up from the bottom edge; output pixels have y down.
    const PixelSize out = _device.OutputSize();
    const float sx = static_cast<float>(out.width) / static_cast<float>(camera.pixelWidth());
    const float sy = static_cast<float>(out.height) / static_cast<float>(camera.pixelHeight());
    return Affine2D{sx, 0, 0, -sy, 0, static_cast<float>(out.height)} *
           ToAffine(camera.worldToScreenMatrix());
}

// Leaves the finished frame in the device without presenting it. The caches are trimmed before the
// first pass, ahead of any texture pointer being fetched for this frame. TextureOf passes the wait
// list to the picture cache while drawing, so whether a second pass is needed is known only after
// the first.
void SceneRenderer::Draw(Scene& scene) {
    _svg.Trim();
    _text.Trim();
    DropDeadDynamics();
    _mustWait.clear();
    DrawFrame(scene);
    if (_mustWait.empty()) return;
    // Pictures nobody made yet and nothing to stand in for them: all of them at once on the
    // workers, then the frame again with everything in it.
    _svg.Wait(_mustWait);
    _mustWait.clear();
    DrawFrame(scene);
    // Whatever is still missing after the wait is not waited for again, so a frame takes two
    // passes at most.
    _mustWait.clear();
}

void SceneRenderer::DrawFrame(Scene& scene) {
    // Reset before OpaqueArea runs, since that can already upload a texture through TextureOf.
    // After a repeated frame the numbers describe the second pass alone.
    _stats = {};
    const Camera* camera = Camera::main(scene);
    const std::vector<UiDrawItem> ui = CollectUiDrawList(scene);
    // An opaque picture over most of the screen (the cover between rooms once it has faded in)
    // hides what is drawn before it inside its box: on a software renderer that is most of the
    // frame. The topmost such picture counts.
    std::size_t first = 0;
    std::optional<PixelRect> hidden;
    // Walks from the last item, which is drawn on top, to the first and stops at the first hit.
    // The decrement sits inside the condition because the index is unsigned and could not go below
    // zero to end the loop.
    for (std::size_t i = ui.size(); i-- > 0 && !hidden;)
        if ((hidden = OpaqueArea(ui[i]))) first = i;
    _device.SetHiddenArea(hidden);
    // Without a main camera there is no world to draw, but the interface still appears, over
    // black.
    _device.BeginFrame(camera ? RenderColor(camera->backgroundColor) : RenderColor::Black());
    if (camera) DrawWorld(scene, *camera);
    DrawInterface(ui, first, hidden.has_value());
    // Lifted again so that draws made on the device after this frame are not left out.
    _device.SetHiddenArea(std::nullopt);
}

// Returns the output pixels this item is certain to cover, or nothing when in doubt: a wrong yes
// would leave holes in the frame, while a wrong no only costs time. Clipped, translucent, sliced,
// tiled or turned pictures are therefore refused.
std::optional<PixelRect> SceneRenderer::OpaqueArea(const UiDrawItem& item) {
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    if (!image || item.clipped || item.color.a < 1 || image->imageType != ImageType::Simple)
        return std::nullopt;
    const Camera* camera = item.canvas ? item.canvas->camera() : nullptr;
    if (!camera) return std::nullopt;
    const Rect r = image->DrawRect();
    const Affine2D quad = WorldToPixels(*camera) * ToAffine(item.localToWorld) *
                          Affine2D{r.width, 0, 0, -r.height, r.x, r.yMax()};
    if (quad.b != 0 || quad.c != 0) return std::nullopt;  // turned or sheared
    const Point2F p0 = quad.Apply(0, 0), p1 = quad.Apply(1, 1);
    // Whole pixels inside the quad: their every sample is covered.
    const PixelSize out = _device.OutputSize();
    // Rounds inwards, unlike PixelBoundsOf: an edge pair of 10.4 and 20.6 gives pixels 11 up to
    // 20, because pixels 10 and 20 are only partly covered. The result is also limited to the
    // output.
    const int x0 = std::max(0, static_cast<int>(std::ceil(std::min(p0.x, p1.x))));
    const int y0 = std::max(0, static_cast<int>(std::ceil(std::min(p0.y, p1.y))));
    const int x1 = std::min(out.width, static_cast<int>(std::floor(std::max(p0.x, p1.x))));
    const int y1 = std::min(out.height, static_cast<int>(std::floor(std::max(p0.y, p1.y))));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    // Worth it only for something large; a small opaque button hides little.
    if (static_cast<long>(x1 - x0) * (y1 - y0) * 2 < static_cast<long>(out.width) * out.height)
        return std::nullopt;
    if (image->sprite) {
        // Asks for the same size as DrawImage will, since both build the same quad. A picture that
        // is not ready yet hides nothing, and the request may put it on the wait list. An image
        // without a sprite is a solid fill, and its alpha was tested above.
        const Texture* texture = TextureOf(*image->sprite, quad.ScaleX(), quad.ScaleY());
        if (!texture || !texture->Opaque()) return std::nullopt;
    }
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void SceneRenderer::DrawWorld(Scene& scene, const Camera& camera) {
    // Either renderer or particles is set, not both; the drawing loop tests particles first and
    // then relies on renderer being there.
    struct Item {
        DrawKey key;
        const Renderer* renderer = nullptr;
        const ParticleSystem* particles = nullptr;
    };
    std::vector<Item> items;
    for (const DrawEntry& e : CollectDrawList(scene, &camera)) items.push_back({e.key, e.renderer});
    // Particle systems sort among the sprites by their order and depth on the default layer;
    // at a tie they come after the sprites, as effects over what they play on.
    const int defaultLayer = scene.System<SortingLayers>().IndexOf("");
    bool anyParticles = false;
    for (const ParticleSystem* ps : scene.System<ParticleSystems>().enabled()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        if (!LayerShown(camera, ps->gameObject()->layer)) continue;
        // INT_MAX in the last place of the key is what puts a system behind sprites that tie with
        // it on layer, order and depth.
        items.push_back({{defaultLayer, ps->sortingOrder, ps->transform()->position().z, INT_MAX},
                         nullptr,
                         ps});
        anyParticles = true;
    }
    // The collected list is drawn as it comes, so sorting is needed only once particle systems
    // were appended. A stable sort keeps entries with equal keys in the order they were added.
    if (anyParticles)
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return DrawsBefore(a.key, b.key); });

    const Affine2D worldToPixels = WorldToPixels(camera);
    for (const Item& item : items) {
        if (item.particles) {
            DrawParticles(*item.particles, worldToPixels);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(item.renderer)) {
            DrawSprite(*sprite, worldToPixels);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(item.renderer)) {
            DrawLabel(*label, worldToPixels);
        } else {
            Log::WarningOnce("SceneRenderer: no drawing for the renderer on \"" +
                             item.renderer->transform()->path() + "\"");
        }
    }
}

// The renderer must have a sprite. Simple sprites are one quad over the local rectangle; the other
// modes go through DrawNine in a box measured in sprite pixels. Nothing is drawn or counted while
// the texture is unavailable.
void SceneRenderer::DrawSprite(const SpriteRenderer& r, const Affine2D& worldToPixels) {
    const Sprite& sprite = *r.sprite;
    const Rect rect = r.LocalRect();
    if (rect.width == 0 || rect.height == 0 || r.color.a <= 0) return;
    // The picture's top-left corner and its axes in the object's space: a flip mirrors them.
    const float x0 = r.flipX ? rect.xMax() : rect.xMin();
    const float y0 = r.flipY ? rect.yMin() : rect.yMax();
    const float sx = r.flipX ? -rect.width : rect.width;
    const float sy = r.flipY ? rect.height : -rect.height;
    const Affine2D toPixels = worldToPixels * ToAffine(r.transform()->localToWorldMatrix());
    const RenderColor tint = r.color;
    if (r.drawMode == SpriteDrawMode::Simple) {
        // Maps the unit square, whose origin is the picture's top-left, onto the rectangle. For x
        // from -1 to 1 with flipX, x0 is 1 and sx is -2, so the picture's left edge lands at 1 and
        // its right edge at -1.
        const Affine2D quad = toPixels * Affine2D{sx, 0, 0, sy, x0, y0};
        if (const Texture* t = TextureOf(sprite, quad.ScaleX(), quad.ScaleY())) {
            _device.DrawQuad(*t, quad, tint);
            ++_stats.sprites;
        }
        return;
    }
    // Resizable: borders are in the sprite's pixels, 100 to the world unit.
    const float w = rect.width * Sprite::PIXELS_PER_UNIT, h = rect.height * Sprite::PIXELS_PER_UNIT;
    // A rectangle 2 units wide is 200 box pixels, so each box pixel is 0.01 units. The signs of sx
    // and sy carry the flip into the box.
    const Affine2D box = toPixels * Affine2D{sx / w, 0, 0, sy / h, x0, y0};
    const Vec2 ref = sprite.pixelSize();
    // The texture is requested at the size the unstretched sprite would have on screen, not at the
    // box's size, so the borders get the resolution they are drawn at. A 64-pixel sprite at a box
    // scale of 2 asks for 128 pixels, however wide the box is.
    if (const Texture* t = TextureOf(sprite, ref.x * box.ScaleX(), ref.y * box.ScaleY())) {
        DrawNine(_device, *t, box, w, h, ToSlice(sprite.border()), tint, true,
                 r.drawMode == SpriteDrawMode::Tiled);
        ++_stats.sprites;
    }
}

void SceneRenderer::DrawLabel(const TextLabel& label, const Affine2D& worldToPixels) {
    if (label.color.a <= 0) return;
    const Affine2D toPixels = worldToPixels * ToAffine(label.transform()->localToWorldMatrix());
    const float k = toPixels.ScaleY();  // output pixels per world unit
    // Written as a negation so that NaN is refused along with zero; the scale is divided by below.
    if (!(k > 0)) return;
    // The label's size is its line height; the font is sized by its em.
    const float em = label.fontSize / _lineHeightPerEm / Sprite::PIXELS_PER_UNIT;  // world units
    const TextStyle style{
        .pixelSize = std::max(1, static_cast<int>(std::lround(em * k))),
        .wrapWidth =
            label.width > 0 ? std::max(1, static_cast<int>(std::lround(label.width * k))) : 0,
        .align = TextAlignOf(label.alignment),
        .bold = IsBold(label.fontStyle)};
    // Text pixels land 1:1 on output pixels, so glyphs stay sharp.
    _blocks.Draw(label.text, style, label.lineSpacing, toPixels * Affine2D::Scaling(1 / k, -1 / k),
                 label.color,
                 {HorizontalAlignment(label.alignment), VerticalAlignmentFromTop(label.alignment)});
    ++_stats.labels;
}

void SceneRenderer::DrawParticles(const ParticleSystem& system, const Affine2D& worldToPixels) {
    const Texture& texture = ParticleTexture();
    // The upload failed. ParticleTexture tries again on its next call, so particles can still
    // appear in a later frame.
    if (!texture.Valid()) return;
    for (const Particle& p : system.particles()) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        const Vec3 at = system.WorldPosition(p);
        // Read from right to left: centre the unit square on the origin, scale it with y flipped,
        // rotate, then move it into place. Centring first makes it turn about its middle. At size
        // 2 the picture's top-left corner goes from (-0.5, -0.5) to (-1, 1), which is up and left
        // in the world.
        const Affine2D quad = worldToPixels * Affine2D::Translation(at.x, at.y) *
                              Affine2D::Rotation(p.rotation) * Affine2D::Scaling(p.size, -p.size) *
                              Affine2D::Translation(-0.5f, -0.5f);
        _device.DrawQuad(texture, quad, p.color);
        ++_stats.particles;
    }
}

void SceneRenderer::DrawInterface(const std::vector<UiDrawItem>& items, std::size_t occluder,
                                  bool occluded) {
    std::optional<PixelRect> clip;
    bool clipSet = false;
    // Passes a clip on only when it changes. The starting state of no clip matches the device
    // after BeginFrame, and the stored rectangle is read only when both the old and the new clip
    // are set.
    auto setClip = [&](std::optional<PixelRect> wanted) {
        if (clipSet == wanted.has_value() && (!wanted || *wanted == *clip)) return;
        _device.SetClipRect(wanted);
        clip = wanted;
        clipSet = wanted.has_value();
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        // Must happen before the covering item is drawn, or that item and those above it could be
        // left out as hidden by it.
        if (occluded && i == occluder) _device.SetHiddenArea(std::nullopt);  // it and all after
        const Camera* camera = item.canvas ? item.canvas->camera() : nullptr;
        if (!camera) continue;
        // Computed for each item, because canvases may use different cameras.
        const Affine2D worldToPixels = WorldToPixels(*camera);
        // The item's clip is in world coordinates and needs only the camera's map, whereas its
        // rect is local and goes through localToWorld as well, as in the text case below.
        setClip(item.clipped ? std::optional(PixelBoundsOf(item.clip, worldToPixels))
                             : std::nullopt);
        const Affine2D toPixels = worldToPixels * ToAffine(item.localToWorld);
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(*image, item, toPixels);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            const PixelSize out = _device.OutputSize();
            const PixelRect screen{0, 0, out.width, out.height};
            // Truncated text that runs out of its box is cut at the box's top and bottom.
            if (text->verticalOverflow == VerticalWrapMode::Truncate) {
                const PixelRect box = PixelBoundsOf(item.rect, toPixels);
                // Spans the full output width so that only rows are cut and sideways overflow
                // stays visible. Intersecting with the item's own clip keeps an enclosing mask in
                // force; the next item sets its clip afresh.
                const PixelRect rows{0, box.y, out.width, box.height};
                const PixelRect base =
                    item.clipped ? PixelBoundsOf(item.clip, worldToPixels) : screen;
                setClip(Intersect(base, rows));
            }
            DrawText(*text, item, toPixels);
        }
    }
    // Leaves the device unclipped for whatever is drawn next.
    setClip(std::nullopt);
}

void SceneRenderer::DrawImage(const Image& image, const UiDrawItem& item,
                              const Affine2D& toPixels) {
    const Rect r = image.DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    const RenderColor tint = item.color;
    // The rectangle has y up and the picture y down, so the quad starts at yMax and its height is
    // negative. OpaqueArea builds the same map and has to stay in step with this one.
    const Affine2D quad = toPixels * Affine2D{r.width, 0, 0, -r.height, r.x, r.yMax()};
    // An image without a sprite is a plain coloured rectangle, whatever its image type.
    if (!image.sprite) {
        _device.FillQuad(quad, tint);
        ++_stats.interface;
        return;
    }
    const Sprite& sprite = *image.sprite;
    if (image.imageType == ImageType::Simple) {
        if (const Texture* t = TextureOf(sprite, quad.ScaleX(), quad.ScaleY())) {
            _device.DrawQuad(*t, quad, tint);
            ++_stats.interface;
        }
        return;
    }
    // Canvas units and sprite pixels match, so the box is the rectangle itself.
    const Affine2D box = toPixels * Affine2D{1, 0, 0, -1, r.x, r.yMax()};
    // As for world sprites, the size requested is that of the unstretched picture on screen, not
    // of the box.
    const Vec2 ref = sprite.pixelSize();
    if (const Texture* t = TextureOf(sprite, ref.x * box.ScaleX(), ref.y * box.ScaleY())) {
        DrawNine(_device, *t, box, r.width, r.height, ToSlice(sprite.border()), tint,
                 image.fillCenter, image.imageType == ImageType::Tiled);
        ++_stats.interface;
    }
}

void SceneRenderer::DrawText(const Text& text, const UiDrawItem& item, const Affine2D& toPixels) {
    const Rect r = item.rect;
    const float k = toPixels.ScaleY();  // output pixels per canvas unit
    if (!(k > 0) || text.text.empty()) return;
    // Sizes are converted to output pixels before layout, so text is set at its final size and not
    // scaled afterwards. A wrap width of 0 lets lines run past the rectangle.
    TextStyle style{.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * k))),
                    .wrapWidth = text.horizontalOverflow == HorizontalWrapMode::Wrap
                                     ? std::max(1, static_cast<int>(std::lround(r.width * k)))
                                     : 0,
                    .align = TextAlignOf(text.alignment),
                    .bold = IsBold(text.fontStyle)};
    if (text.bestFit) style.pixelSize = FittedSize(text, style, {r.width * k, r.height * k}, k);
    const float h = HorizontalAlignment(text.alignment);
    const float v = VerticalAlignmentFromTop(text.alignment);
    // h and v are fractions of the rectangle from its left and top edges, and the same pair tells
    // the text block which of its own points sits there. With 0.5 and 0.5 the block's centre lands
    // on the rectangle's centre, even when the text is larger than it.
    const Affine2D at = toPixels *
                        Affine2D::Translation(r.x + r.width * h, r.yMax() - r.height * v) *
                        Affine2D::Scaling(1 / k, -1 / k);
    _blocks.Draw(text.text, style, text.lineSpacing, at, item.color, {h, v});
    ++_stats.interface;
}

// Remembers the result for each combination of text, box and style, so unchanged text is not
// fitted again every frame. The minimum is at least 1 and the maximum at least the minimum, so the
// search range is not empty.
int SceneRenderer::FittedSize(const Text& text, const TextStyle& style, SizeF box, float k) {
    const int minSize = std::max(1, static_cast<int>(std::lround(text.bestFitMinSize * k)));
    const int maxSize = std::max(minSize, static_cast<int>(std::lround(text.bestFitMaxSize * k)));
    std::string key = text.text;
    // Separates the text from the numbers: without it, "A1" in a box 20 wide and "A" in one 120
    // wide would both begin with "A120x". Anything new that affects the fitted size has to be
    // added to this key too.
    key += '\0';
    key += std::to_string(static_cast<int>(box.width)) + 'x' +
           std::to_string(static_cast<int>(box.height)) + ',' + std::to_string(minSize) + ',' +
           std::to_string(maxSize) + ',' + std::to_string(style.wrapWidth) + ',' +
           std::to_string(text.lineSpacing) + (style.bold ? "b" : "r");
    if (auto it = _bestFit.find(key); it != _bestFit.end()) return it->second;
    if (_bestFit.size() > 1024) _bestFit.clear();  // texts that change every frame
    const int size = _blocks.BestFit(text.text, style, text.lineSpacing, box, minSize, maxSize);
    _bestFit.emplace(std::move(key), size);
    return size;
}

// Null means there is nothing to draw for now, and callers skip the item. File pictures come from
// the shared cache, which receives the wait list; editable pixels get a texture of their own here,
// refreshed when their version has moved on.
const Texture* SceneRenderer::TextureOf(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    if (!sprite.isDynamic()) {
        if (sprite.sourceFile().empty()) return nullptr;
        const Vec2 size = sprite.pixelSize();
        return _svg.Find(sprite.sourceFile(), {size.x, size.y}, pixelWidth, pixelHeight,
                         sprite.weak_from_this(), _mustWait);
    }
    const std::shared_ptr<DynamicPixels>& shared = sprite.pixels();
    if (!shared) return nullptr;
    DynamicPixels* pixels = shared.get();
    const int width = pixels->width(), height = pixels->height();
    DynamicEntry& e = _dynamic[pixels];
    // Entries are keyed by address, and a new object can reuse the address of a freed one.
    // Comparing the locked weak pointer tells the two apart; a changed size needs a new texture as
    // well.
    if (!e.texture || e.pixels.lock() != shared || e.texture->Width() != width ||
        e.texture->Height() != height) {
        e.pixels = shared;
        e.texture = std::make_unique<DynamicTexture>(_device, width, height);
        // Marks an entry into which nothing has been copied yet, so the whole picture is taken
        // below even if only a small region is reported as changed.
        e.version = ~std::uint64_t{0};
    }
    if (e.version != pixels->version()) {
        const std::optional<PixelRegion> changed = pixels->TakeChanges();
        const bool whole = !changed || e.version == ~std::uint64_t{0};
        const PixelRect region =
            whole ? PixelRect{0, 0, width, height}
                  : PixelRect{changed->x, changed->row, changed->width, changed->height};
        // Both images are straight RGBA with rows top first.
        std::vector<std::uint8_t>& to = e.texture->Pixels().pixels;
        const std::vector<std::uint8_t>& from = pixels->data();
        const auto stride = static_cast<std::size_t>(width) * 4;
        for (int row = region.y; row < region.y + region.height; ++row) {
            // Only the changed part of each row is copied. In a picture 100 wide the stride is 400
            // bytes, so a region at x = 10 starts in row 5 at 5 * 400 + 40 = 2040.
            const std::size_t offset =
                static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(region.x) * 4;
            std::memcpy(&to[offset], &from[offset], static_cast<std::size_t>(region.width) * 4);
        }
        e.texture->MarkChanged(region);
        e.version = pixels->version();
        ++_stats.uploads;
    }
    const Texture& texture = e.texture->Upload();
    // The pointer refers into the entry, which lasts until it is replaced or dropped; fetch it
    // again for each frame.
    return texture.Valid() ? &texture : nullptr;
}

// Requests the pictures of a whole subtree, inactive objects included, and fills the batch with
// their number, their size in bytes and a test for completion. Its sizes have to follow DrawSprite
// and DrawImage, otherwise the prepared pictures are not the ones drawing asks for.
void SceneRenderer::Prepare(GameObject& root, bool held, PictureBatchState& batch) {
    std::vector<std::shared_ptr<PictureJob>> jobs;
    // Hidden parts may not be laid out yet and give absurd sizes: nothing prepared is made
    // larger than the screen (drawing asks again if it ever needs more).
    const PixelSize out = _device.OutputSize();
    const float limit = static_cast<float>(std::max({out.width, out.height, 16}));
    auto ask = [&](const Sprite& sprite, float pixelWidth, float pixelHeight) {
        if (sprite.isDynamic() || sprite.sourceFile().empty()) return;
        if (!(pixelWidth > 0.5f) || !(pixelHeight > 0.5f)) return;  // nothing to show
        // One factor for both sides keeps the proportions: with a limit of 1920, a request for
        // 3840 x 1000 becomes 1920 x 500.
        const float fit = std::min({1.0f, limit / pixelWidth, limit / pixelHeight});
        pixelWidth *= fit;
        pixelHeight *= fit;
        const Vec2 size = sprite.pixelSize();
        std::shared_ptr<PictureJob> job =
            _svg.Request(sprite.sourceFile(), {size.x, size.y}, pixelWidth, pixelHeight,
                         sprite.weak_from_this(), held);
        // Several objects can share one job. Listing it once keeps its bytes and times from being
        // counted twice.
        if (!job || std::find(jobs.begin(), jobs.end(), job) != jobs.end()) return;
        batch.bytes += static_cast<std::size_t>(job->width) * job->height * 4;
        jobs.push_back(std::move(job));
    };
    // The same sizes drawing asks for: the objects as they stand now, shown or not.
    const Camera* camera = Camera::main(root.scene());
    // Without a main camera the world sprites are passed over, while interface images still go by
    // their canvas's camera.
    const std::optional<Affine2D> world =
        camera ? std::optional(WorldToPixels(*camera)) : std::nullopt;
    auto visit = [&](auto& self, const GameObject& object) -> void {
        for (const auto& component : object.components()) {
            if (const auto* r = dynamic_cast<const SpriteRenderer*>(component.get())) {
                if (!r->sprite || !world) continue;
                const Rect rect = r->LocalRect();
                const Affine2D toPixels = *world * ToAffine(r->transform()->localToWorldMatrix());
                if (r->drawMode == SpriteDrawMode::Simple) {
                    // Position and flip are left out, since only the scale of this map is used.
                    const Affine2D quad = toPixels * Affine2D{rect.width, 0, 0, rect.height, 0, 0};
                    ask(*r->sprite, quad.ScaleX(), quad.ScaleY());
                } else if (rect.width != 0 && rect.height != 0) {
                    const Affine2D box = toPixels * Affine2D{1 / Sprite::PIXELS_PER_UNIT, 0, 0,
                                                             1 / Sprite::PIXELS_PER_UNIT, 0, 0};
                    const Vec2 ref = r->sprite->pixelSize();
                    ask(*r->sprite, ref.x * box.ScaleX(), ref.y * box.ScaleY());
                }
            } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                if (!image->sprite) continue;
                const Canvas* canvas = Canvas::Of(object);
                const Camera* canvasCamera =
                    canvas && canvas->rootCanvas() ? canvas->rootCanvas()->camera() : nullptr;
                if (!canvasCamera) continue;
                const Affine2D toPixels = WorldToPixels(*canvasCamera) *
                                          ToAffine(image->transform()->localToWorldMatrix());
                const Rect box = image->DrawRect();
                if (image->imageType == ImageType::Simple) {
                    const Affine2D quad = toPixels * Affine2D{box.width, 0, 0, box.height, 0, 0};
                    ask(*image->sprite, quad.ScaleX(), quad.ScaleY());
                } else {
                    const Vec2 ref = image->sprite->pixelSize();
                    ask(*image->sprite, ref.x * toPixels.ScaleX(), ref.y * toPixels.ScaleY());
                }
            }
        }
        for (const Transform* child : object.transform()->children())
            self(self, *child->gameObject());
    };
    visit(visit, root);
    // Read before the list is moved into the test below.
    batch.pictures = jobs.size();
    if (!jobs.empty())
        // The batch owns this test, so the reference to it holds whenever it runs.
        batch.done = [jobs = std::move(jobs), &batch] {
            if (!std::all_of(jobs.begin(), jobs.end(),
                             [](const auto& job) { return SvgTextureCache::Uploaded(*job); }))
                return false;
            for (const auto& job : jobs) {
                batch.rasteriseMs += job->milliseconds;
                batch.uploadMs += job->uploadMs;
                batch.fromDisk += job->fromDisk ? 1 : 0;
            }
            return true;
        };
}

// Made on first use and shared by every particle system; colour and size come from the tint and
// the quad.
const Texture& SceneRenderer::ParticleTexture() {
    if (!_particle.Valid()) _particle = _device.Upload(SoftDisc(PARTICLE_TEXTURE_SIZE));
    return _particle;
}

// The entries hold the pixels weakly, so the renderer does not keep alive what the game has let
// go. This pass then frees the textures left behind.
void SceneRenderer::DropDeadDynamics() {
    std::erase_if(_dynamic, [](const auto& entry) { return entry.second.pixels.expired(); });
}

}  // namespace engine
