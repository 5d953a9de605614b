// The window and its accelerated SDL renderer: frames, textured quads with full affine
// transforms, sliced sprites, solid fills, read-back and PNG screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/sdl/Affine2D.h"
#include "engine/render/sdl/PixelBuffer.h"
#include "engine/render/sdl/RenderTypes.h"
#include "engine/render/sdl/RgbaImage.h"
#include "engine/render/sdl/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

struct RenderDeviceOptions {
    std::string title = "Keyhole";
    int width = 540, height = 960;  // window size in screen coordinates, not pixels
    bool resizable = true;
    bool highDpi = true;  // a drawable at the display's real pixel density
    bool vsync = false;
    bool fullscreen = false;
    bool hidden = false;
    // Without a GPU path, use SDL's software renderer (and log it) rather than fail.
    bool allowSoftware = true;
};

class RenderDevice {
public:
    // Opens the window and renderer; logs why and returns null when that is impossible.
    // Headless runs use SDL_VIDEODRIVER=offscreen, which renders through EGL.
    static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options = {});
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    const std::string& RendererName() const { return _rendererName; }  // "opengl", "opengles2", ...
    bool IsAccelerated() const { return _accelerated; }
    PixelSize OutputSize() const;  // the drawable, in pixels
    PixelSize WindowSize() const;  // in screen coordinates; smaller than OutputSize on high DPI
    float PixelScale() const;      // output pixels per window coordinate
    int MaxTextureSize() const { return _maxTextureSize; }
    // Counts presented frames; caches use it to find what was not drawn lately.
    std::uint64_t FrameIndex() const { return _frameIndex; }
    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }

    // Starts a frame: clears the clip and fills the whole output with the colour.
    void BeginFrame(RenderColor clear);
    // Shows the frame (writes a pending capture first) and advances FrameIndex. Then waits until
    // the GPU has finished the frame before it, so at most one frame is queued: an offscreen
    // surface has no swap chain to hold the program back, and Mesa would otherwise keep every
    // frame not drawn yet (with the textures it uses) and grow without bound.
    void Present();
    void EndFrame() { Present(); }

    bool SetFullscreen(bool on);  // desktop-sized borderless fullscreen
    bool IsFullscreen() const;
    bool SetVSync(bool on);

    // Render thread only. A failed upload logs and gives an invalid texture.
    Texture Upload(const PixelBuffer& buffer);
    // A texture whose pixels are rewritten often (premultiplied ARGB8888, streaming access).
    Texture CreateStreamingTexture(int width, int height);

    // A textured quad: `transform` maps the unit square (0,0)-(1,1), the source region's
    // top-left to bottom-right, to output pixels. The tint multiplies the texture, its alpha
    // is the opacity.
    void DrawQuad(const Texture& texture, const Affine2D& transform,
                  RenderColor tint = RenderColor::White(), UvRect source = {});
    // A resizable sprite: `transform` maps a local box of width x height (in the texture's
    // reference pixels) to output pixels. Borders keep their size, the middle stretches;
    // borders larger than the box shrink to fit.
    void DrawSliced(const Texture& texture, const Affine2D& transform, float width, float height,
                    SliceBorders borders, RenderColor tint = RenderColor::White());
    // A solid quad over the unit square mapped by `transform`, with the colour's opacity.
    void FillQuad(const Affine2D& transform, RenderColor color);
    // A solid axis-aligned rectangle in output pixels.
    void FillRect(float x, float y, float width, float height, RenderColor color);
    // Limits drawing to a rectangle of output pixels; none draws everywhere.
    void SetClipRect(std::optional<PixelRect> rect);
    // Output pixels something opaque drawn later covers: a draw that falls wholly inside is
    // left out (a software renderer would fill it for nothing). None: everything is drawn.
    void SetHiddenArea(std::optional<PixelRect> rect) { _hidden = rect; }
    // Draws left out because they were hidden, since the device was made.
    std::uint64_t hiddenDraws() const { return _hiddenDraws; }
    // Draws left out because they fell wholly outside the frame, since the device was made.
    std::uint64_t offscreenDraws() const { return _offscreenDraws; }
    // Draws of opaque pixels at full opacity, since the device was made: they replace what is
    // under them instead of blending (the same pixels, far less work for a software renderer).
    std::uint64_t replacingDraws() const { return _replacingDraws; }

    // The frame drawn so far (call before Present), opaque RGBA.
    RgbaImage ReadPixels() const;
    // Writes the frame drawn so far as PNG; logs and returns false on failure.
    bool SavePng(const std::string& path) const;
    // Saves the next frame at Present, for captures asked for in the middle of a frame.
    void CaptureAtPresent(std::string path) { _pendingCapture = std::move(path); }

private:
    RenderDevice() = default;
    void Submit(const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                const int* indices, int indexCount);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::shared_ptr<const void> _alive;  // textures hold a weak reference to it
    std::string _rendererName;
    bool _accelerated = false;
    int _maxTextureSize = 4096;
    std::uint64_t _frameIndex = 0;
    std::string _pendingCapture;
    std::optional<PixelRect> _hidden;
    std::uint64_t _hiddenDraws = 0;
    std::uint64_t _replacingDraws = 0;
    std::uint64_t _offscreenDraws = 0;
    PixelSize _frameSize;  // of the frame begun last; none before the first
    // GL fences of the frame in flight (ARB_sync), or glFinish when the driver has none.
    struct FrameThrottle {
        void* (*fenceSync)(unsigned int, unsigned int) = nullptr;
        unsigned int (*clientWaitSync)(void*, unsigned int, std::uint64_t) = nullptr;
        void (*deleteSync)(void*) = nullptr;
        void (*finish)() = nullptr;
        void* inFlight = nullptr;
    } _throttle;
    void ThrottleFrames();
};

}  // namespace engine
