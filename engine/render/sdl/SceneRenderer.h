// Draws a scene with the SDL backend: the world through the main camera in draw order
// (sprites, particles, world text labels), then every interface canvas over it, each element
// with its canvas groups' opacity, sliced pictures and text. Pictures are rasterised at the
// size they have on screen, and sprites whose pixels the game edits are uploaded when changed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Pictures.h"
#include "engine/render/sdl/Affine2D.h"
#include "engine/render/sdl/DynamicTexture.h"
#include "engine/render/sdl/RenderTypes.h"
#include "engine/render/sdl/SceneText.h"
#include "engine/render/sdl/SvgTextureCache.h"
#include "engine/render/sdl/TextRenderer.h"

namespace engine {

class Camera;
class DynamicPixels;
class Image;
class ParticleSystem;
class RenderDevice;
class Scene;
class Sprite;
class SpriteRenderer;
class Text;
class TextLabel;
struct Mat4;
struct UiDrawItem;

struct SceneRenderStats {
    int sprites = 0;    // world sprites drawn
    int labels = 0;     // world text labels drawn
    int particles = 0;  // particles drawn
    int interface = 0;  // interface images and texts drawn
    int uploads = 0;    // dynamic sprites uploaded this frame
};

class SceneRenderer final : public Pictures::Backend {
public:
    explicit SceneRenderer(RenderDevice& device, SvgTextureCacheOptions pictures = {});
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Gives the scene what only the backend knows: the text measurer of the interface layout
    // and the rasteriser that copies an SVG sprite's pixels for the game to edit. The renderer
    // must outlive the scene, or Detach it first.
    void Attach(Scene& scene);
    void Detach(Scene& scene);

    // Draws one frame of the scene (without presenting it). The cameras' pixel sizes should be
    // the device's output size; the platform sets them when the window opens or changes. A
    // picture nobody has made yet, in no other size, is waited for (all of the frame's at once,
    // on the workers) and the frame drawn again; one prepared behind a cover is skipped.
    void Draw(Scene& scene);

    // Pictures::Backend: the sizes the pictures under `root` have on screen, made ahead.
    void Prepare(GameObject& root, bool held, PictureBatchState& batch) override;
    void Pump(bool unlimited) override { _svg.Pump(unlimited); }
    void FinishAll() override { _svg.FinishAll(); }

    const SceneRenderStats& stats() const { return _stats; }
    SvgTextureCache& svgCache() { return _svg; }
    TextRenderer& textRenderer() { return _text; }

    // The sprites the scene's active objects hold (the pictures the texture budget keeps).
    static void AddShownSprites(const Scene& scene, std::unordered_set<const void*>& shown);

    // The map from world points to output pixels (y down) through the camera.
    Affine2D WorldToPixels(const Camera& camera) const;
    // The 2D part of a transform matrix.
    static Affine2D ToAffine(const Mat4& m);

private:
    struct DynamicEntry {
        std::weak_ptr<DynamicPixels> pixels;
        std::unique_ptr<DynamicTexture> texture;
        std::uint64_t version = ~std::uint64_t{0};
    };

    void DrawFrame(Scene& scene);
    void DrawWorld(Scene& scene, const Camera& camera);
    void DrawSprite(const SpriteRenderer& renderer, const Affine2D& worldToPixels);
    void DrawLabel(const TextLabel& label, const Affine2D& worldToPixels);
    void DrawParticles(const ParticleSystem& system, const Affine2D& worldToPixels);
    // The interface items; when `occluded`, the device's hidden area is lifted at `occluder`.
    void DrawInterface(const std::vector<UiDrawItem>& items, std::size_t occluder, bool occluded);
    // The output pixels an opaque, axis-aligned image covering at least half of them hides.
    std::optional<PixelRect> OpaqueArea(const UiDrawItem& item);
    void DrawImage(const Image& image, const UiDrawItem& item, const Affine2D& toPixels);
    void DrawText(const Text& text, const UiDrawItem& item, const Affine2D& toPixels);

    // The texture of a sprite for drawing at about pixelWidth x pixelHeight: its SVG at that
    // size, or its edited pixels (uploaded first when they changed). Null when there is none.
    const Texture* TextureOf(const Sprite& sprite, float pixelWidth, float pixelHeight);
    const Texture& ParticleTexture();
    void DropDeadDynamics();
    int FittedSize(const Text& text, const TextStyle& style, SizeF box, float scale);

    RenderDevice& _device;
    SvgTextureCache _svg;
    TextRenderer _text;
    SceneText _blocks;
    std::unordered_map<const DynamicPixels*, DynamicEntry> _dynamic;
    std::unordered_map<std::string, int> _bestFit;  // text and box -> font size in pixels
    Texture _particle;
    float _lineHeightPerEm = 0;                          // DejaVu's line height for a 1 px em
    std::vector<std::shared_ptr<PictureJob>> _mustWait;  // this frame's missing pictures
    Scene* _attached = nullptr;
    SceneRenderStats _stats;
};

}  // namespace engine
