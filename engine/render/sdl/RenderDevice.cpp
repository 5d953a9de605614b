/*
 * Opens a window with an SDL renderer and draws textured quads, sliced boxes and plain fills
 * through SDL_RenderGeometry. A draw call premultiplies its tint, sends its corners through the
 * affine transform and passes the vertices to Submit, which drops what cannot be seen and picks
 * the blend mode. A frame is BeginFrame, the draws, then Present: the first records the output
 * size Submit tests against, the last saves a pending capture, shows the frame and holds the CPU
 * back if the GPU lags. Textures share the _alive token, by which they learn that the renderer is
 * gone.
 */
#include "engine/render/sdl/RenderDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Our textures hold premultiplied alpha (cairo's output); blending them as straight alpha
// would darken every anti-aliased edge.
SDL_BlendMode PremultipliedBlendMode() {
    // For colour and alpha alike the result is source + destination x (1 - source alpha). The
    // source is not multiplied by its alpha again, as cairo has done that already.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

std::uint8_t ToByte(float v) {
    // Clamped before scaling, so values outside 0 to 1 cannot wrap round in the byte; rounded to
    // nearest, so 0.5 gives 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The vertex colour multiplies premultiplied texels, so the tint's rgb carries its alpha.
SDL_Color PremultipliedColor(RenderColor c) {
    // Alpha is clamped before it scales the colour. An orange of (1, 0.5, 0) at alpha 0.5 becomes
    // (128, 64, 0, 128).
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a), ToByte(a)};
}

SDL_Vertex MakeVertex(Point2F p, SDL_Color color, float u, float v) {
    SDL_Vertex vertex{};
    vertex.position = {p.x, p.y};
    vertex.color = color;
    vertex.tex_coord = {u, v};
    return vertex;
}

// The GL driver's own name ("llvmpipe ..." for Mesa on the CPU), for the start-up log line.
std::string GlRendererString() {
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the program need not link against GL itself. The call needs a
    // current GL context, so it comes after the renderer has been created.
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (!address) return {};
    auto getString = reinterpret_cast<GetString>(address);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* text = getString(GL_RENDERER_NAME);
    return text ? reinterpret_cast<const char*>(text) : std::string{};
}

// Two triangles sharing the diagonal from corner 0 to corner 2, for corners listed in order around
// the quad.
constexpr std::array<int, 6> QUAD_INDICES = {0, 1, 2, 0, 2, 3};

}  // namespace

// Returns null, with the reason logged, when video, window or renderer cannot be had. The device
// owns the window and renderer as soon as they exist, so an early return releases what was made so
// far through the destructor.
std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& options) {
    // A failure here returns before a device exists, so the destructor's matching
    // SDL_QuitSubSystem does not run for a start that never happened.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("RenderDevice: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL's 2D drawing never tests depth; without a depth buffer Mesa's software rasteriser
    // may drop whatever an opaque draw covers instead of shading it first.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    device->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!device->_window) {
        Log::Error(std::string("RenderDevice: cannot open a ") + std::to_string(options.width) +
                   "x" + std::to_string(options.height) + " window on video driver '" +
                   (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
                   "': " + SDL_GetError());
        return nullptr;  // the destructor closes the video subsystem
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    device->_renderer = SDL_CreateRenderer(device->_window, -1, rendererFlags);
    if (!device->_renderer) {
        // Copied at once, because SDL keeps one error text per thread and a later SDL call may
        // overwrite it.
        const std::string why = SDL_GetError();
        if (!options.allowSoftware) {
            Log::Error("RenderDevice: no accelerated renderer: " + why);
            return nullptr;
        }
        Log::Warning("RenderDevice: no accelerated renderer (" + why +
                     "); using SDL's software renderer, which is far slower");
        rendererFlags = SDL_RENDERER_SOFTWARE;
        device->_renderer = SDL_CreateRenderer(device->_window, -1, rendererFlags);
        if (!device->_renderer) {
            Log::Error(std::string("RenderDevice: cannot create any renderer: ") + SDL_GetError());
            return nullptr;
        }
    }
    // Made once a renderer exists and handed to each texture created here; see the destructor for
    // its other end.
    device->_alive = std::make_shared<int>(0);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device->_renderer, &info);
    device->_rendererName = info.name ? info.name : "";
    // Both the flag and the name must agree before the renderer counts as accelerated.
    device->_accelerated =
        (info.flags & SDL_RENDERER_ACCELERATED) != 0 && device->_rendererName != "software";
    // The smaller side is kept so that one number holds for width and height: limits of 16384 x
    // 8192 give 8192. Where the driver reports no limit, the default stays.
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
        device->_maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);

    std::string gl;
    // A prefix test, so that "opengl" and "opengles2" both pass. Under any other renderer the GL
    // entry points stay unset and ThrottleFrames does nothing.
    if (device->_rendererName.rfind("opengl", 0) == 0) {
        gl = GlRendererString();
        FrameThrottle& t = device->_throttle;
        t.fenceSync = reinterpret_cast<decltype(t.fenceSync)>(SDL_GL_GetProcAddress("glFenceSync"));
        t.clientWaitSync =
            reinterpret_cast<decltype(t.clientWaitSync)>(SDL_GL_GetProcAddress("glClientWaitSync"));
        t.deleteSync =
            reinterpret_cast<decltype(t.deleteSync)>(SDL_GL_GetProcAddress("glDeleteSync"));
        t.finish = reinterpret_cast<decltype(t.finish)>(SDL_GL_GetProcAddress("glFinish"));
        // ThrottleFrames and the destructor test only fenceSync or a pending fence before using
        // the other two, so a partial set must count as none. It then falls back to glFinish if
        // that was found.
        if (!t.fenceSync || !t.clientWaitSync || !t.deleteSync)
            t.fenceSync = nullptr;  // all three or none
    }
    const PixelSize out = device->OutputSize();
    Log::Info("RenderDevice: renderer '" + device->_rendererName + "'" +
              (gl.empty() ? std::string{} : " on '" + gl + "'") + ", video driver '" +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + "', output " +
              std::to_string(out.width) + "x" + std::to_string(out.height));
    if (!device->_accelerated)
        Log::Warning("RenderDevice: renderer '" + device->_rendererName + "' is not accelerated");

    SDL_SetRenderDrawBlendMode(device->_renderer, PremultipliedBlendMode());
    return device;
}

// The order matters: the fence is deleted while its GL context still exists, the token goes before
// the renderer that frees the textures, and the renderer goes before its window. Window and
// renderer may be null after a failed Create.
RenderDevice::~RenderDevice() {
    if (_throttle.inFlight && _renderer) _throttle.deleteSync(_throttle.inFlight);
    _alive.reset();  // textures still alive now know SDL frees them with the renderer
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize RenderDevice::OutputSize() const {
    PixelSize size;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &size.width, &size.height);
    return size;
}

PixelSize RenderDevice::WindowSize() const {
    PixelSize size;
    SDL_GetWindowSize(_window, &size.width, &size.height);
    return size;
}

// Output pixels per window unit: a 1600 wide window with a 3200 pixel output gives 2. A window
// without width gives 1 rather than a division by zero.
float RenderDevice::PixelScale() const {
    const PixelSize window = WindowSize();
    if (window.width <= 0) return 1.0f;
    return static_cast<float>(OutputSize().width) / static_cast<float>(window.width);
}

void RenderDevice::BeginFrame(RenderColor clear) {
    // Read once per frame and used by Submit for its off-screen test, so draws belong after this
    // call. The clip is lifted as well, since one left from the last frame would cut into this
    // one.
    _frameSize = OutputSize();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                           ToByte(clear.a));
    SDL_RenderClear(_renderer);
}

void RenderDevice::Present() {
    // The capture is taken before presenting, because the back buffer's contents are undefined
    // once SDL_RenderPresent has run.
    if (!_pendingCapture.empty()) {
        SavePng(_pendingCapture);
        _pendingCapture.clear();
    }
    SDL_RenderPresent(_renderer);
    ThrottleFrames();
    ++_frameIndex;
}

// Keeps the CPU from running more than a frame ahead of the GPU. Presenting frame 5 waits for the
// fence left by frame 4, then leaves one for frame 5, which the next Present waits for. Without a
// bound like this the driver may queue several frames and input would show late.
void RenderDevice::ThrottleFrames() {
    constexpr unsigned int SYNC_GPU_COMMANDS_COMPLETE = 0x9117;
    constexpr unsigned int SYNC_FLUSH_COMMANDS_BIT = 0x00000001;
    constexpr std::uint64_t ONE_SECOND = 1'000'000'000;
    FrameThrottle& t = _throttle;
    if (t.fenceSync) {
        // The frame before this one must be done; this one may still be drawing meanwhile.
        if (t.inFlight) {
            // The flush bit sends the fence to the GPU if it is still sitting in the command
            // buffer, where waiting for it could never end. The one second limit lets the program
            // go on even when the GPU does not answer.
            t.clientWaitSync(t.inFlight, SYNC_FLUSH_COMMANDS_BIT, ONE_SECOND);
            t.deleteSync(t.inFlight);
        }
        t.inFlight = t.fenceSync(SYNC_GPU_COMMANDS_COMPLETE, 0);
    } else if (t.finish) {
        // Without fences, wait for all drawing to end, this frame's included; simpler, but CPU and
        // GPU no longer overlap.
        t.finish();
    }
}

bool RenderDevice::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("RenderDevice: cannot switch fullscreen ") + (on ? "on" : "off") +
                     ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool RenderDevice::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers
    // the desktop mode that SetFullscreen uses.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool RenderDevice::SetVSync(bool on) {
    if (SDL_RenderSetVSync(_renderer, on ? 1 : 0) != 0) {
        Log::Warning(std::string("RenderDevice: cannot set vsync: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Copies the pixels into a static texture, so the buffer may be dropped afterwards. An empty
// buffer or a failed creation gives a default Texture, with a warning naming the source.
Texture RenderDevice::Upload(const PixelBuffer& buffer) {
    if (buffer.Empty()) {
        Log::Warning("RenderDevice: nothing to upload for '" + buffer.source + "'");
        return {};
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, buffer.width, buffer.height);
    if (!texture) {
        Log::Warning("RenderDevice: cannot create a " + std::to_string(buffer.width) + "x" +
                     std::to_string(buffer.height) + " texture for '" + buffer.source +
                     "': " + SDL_GetError());
        return {};
    }
    // The row length is width x 4 bytes because PixelBuffer packs its rows; its native-endian ARGB
    // words are what SDL_PIXELFORMAT_ARGB8888 means.
    SDL_UpdateTexture(texture, nullptr, buffer.pixels.data(), buffer.width * 4);
    SDL_SetTextureBlendMode(texture, PremultipliedBlendMode());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Texture result(texture, buffer.width, buffer.height, _alive);
    result.SetOpaque(buffer.opaque);
    if (buffer.referenceWidth > 0 && buffer.referenceHeight > 0)
        result.SetReferenceSize(buffer.referenceWidth, buffer.referenceHeight);
    return result;
}

Texture RenderDevice::CreateStreamingTexture(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        Log::Warning("RenderDevice: cannot create a " + std::to_string(width) + "x" +
                     std::to_string(height) + " streaming texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, PremultipliedBlendMode());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return Texture(texture, width, height, _alive);
}

// The one way to the renderer for all draws here. It takes the bounding box of the vertices and
// tests that; for a rotated shape the box is larger than the shape, so a draw may be kept
// needlessly but is not dropped while part of it shows.
void RenderDevice::Submit(const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    // Wholly outside the frame (no pixel centre inside): the driver would set it up and bin
    // it for nothing, as text in a panel slid off the screen.
    if (_frameSize.width > 0 && (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(_frameSize.width) ||
                                 y0 >= static_cast<float>(_frameSize.height))) {
        ++_offscreenDraws;
        return;
    }
    // Only a box lying entirely inside the hidden rectangle is skipped; one that sticks out on any
    // side is drawn in full.
    if (_hidden) {
        if (x0 >= static_cast<float>(_hidden->x) && y0 >= static_cast<float>(_hidden->y) &&
            x1 <= static_cast<float>(_hidden->x + _hidden->width) &&
            y1 <= static_cast<float>(_hidden->y + _hidden->height)) {
            ++_hiddenDraws;
            return;
        }
    }
    // Opaque texels under an opaque tint replace what is there: drawn without blending, the
    // same pixels come out, and a software rasteriser neither reads the frame back nor keeps
    // what the draw covers.
    bool replaces = !texture || texture->Opaque();
    // One translucent vertex is enough to need blending, since alpha is interpolated across the
    // triangles.
    for (int i = 0; replaces && i < vertexCount; ++i) replaces = vertices[i].color.a == 255;
    // The mode is set anew for each draw because it stays on the texture or the renderer, where an
    // earlier draw may have left the other one.
    const SDL_BlendMode blend = replaces ? SDL_BLENDMODE_NONE : PremultipliedBlendMode();
    if (replaces) ++_replacingDraws;
    if (texture)
        SDL_SetTextureBlendMode(texture->Native(), blend);
    else
        SDL_SetRenderDrawBlendMode(_renderer, blend);
    if (SDL_RenderGeometry(_renderer, texture ? texture->Native() : nullptr, vertices, vertexCount,
                           indices, indexCount) != 0)
        Log::WarningOnce(std::string("RenderDevice: SDL_RenderGeometry failed: ") + SDL_GetError());
}

// Draws the part of the texture given by `source` on the unit square after `transform`, which
// therefore carries size as well as position. A tint with no alpha is skipped, as its
// premultiplied colour is zero and would add nothing.
void RenderDevice::DrawQuad(const Texture& texture, const Affine2D& transform, RenderColor tint,
                            UvRect source) {
    if (!texture.Valid()) {
        Log::WarningOnce("RenderDevice: DrawQuad was given an invalid texture");
        return;
    }
    if (tint.a <= 0.0f) return;
    const SDL_Color color = PremultipliedColor(tint);
    const std::array<SDL_Vertex, 4> vertices = {
        MakeVertex(transform.Apply(0, 0), color, source.u0, source.v0),
        MakeVertex(transform.Apply(1, 0), color, source.u1, source.v0),
        MakeVertex(transform.Apply(1, 1), color, source.u1, source.v1),
        MakeVertex(transform.Apply(0, 1), color, source.u0, source.v1)};
    Submit(&texture, vertices.data(), 4, QUAD_INDICES.data(), 6);
}

// Draws a box of width x height whose corners keep their size while edges and middle stretch.
// Borders are measured in the texture's reference size, so the same numbers hold at whatever
// resolution the pixels were made.
void RenderDevice::DrawSliced(const Texture& texture, const Affine2D& transform, float width,
                              float height, SliceBorders borders, RenderColor tint) {
    if (!texture.Valid()) {
        Log::WarningOnce("RenderDevice: DrawSliced was given an invalid texture");
        return;
    }
    if (tint.a <= 0.0f || width <= 0.0f || height <= 0.0f) return;
    const float refW = texture.ReferenceWidth(), refH = texture.ReferenceHeight();
    const bool plain =
        refW <= 0 || refH <= 0 ||
        (borders.left <= 0 && borders.right <= 0 && borders.top <= 0 && borders.bottom <= 0);
    if (plain) {
        // Without borders or a reference size there is nothing to slice; the scaling is applied
        // first and turns the unit square into the box.
        DrawQuad(texture, transform * Affine2D::Scaling(width, height), tint);
        return;
    }
    const float left = std::max(0.0f, borders.left), right = std::max(0.0f, borders.right);
    const float top = std::max(0.0f, borders.top), bottom = std::max(0.0f, borders.bottom);
    // Texture coordinates show the whole border art; only the box positions shrink when the
    // box is narrower than both borders together.
    const std::array<float, 4> us = {0.0f, std::min(left / refW, 1.0f),
                                     std::max(1.0f - right / refW, 0.0f), 1.0f};
    const std::array<float, 4> vs = {0.0f, std::min(top / refH, 1.0f),
                                     std::max(1.0f - bottom / refH, 0.0f), 1.0f};
    // Two borders of 20 in a box 30 wide give kx = 0.75, so the columns stand at 0, 15, 15 and 30:
    // the borders meet and the middle has no width. When they fit, the factor is 1.
    const float kx = left + right > width ? width / (left + right) : 1.0f;
    const float ky = top + bottom > height ? height / (top + bottom) : 1.0f;
    const std::array<float, 4> xs = {0.0f, left * kx, width - right * kx, width};
    const std::array<float, 4> ys = {0.0f, top * ky, height - bottom * ky, height};

    const SDL_Color color = PremultipliedColor(tint);
    std::array<SDL_Vertex, 16> vertices{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            vertices[static_cast<std::size_t>(row * 4 + col)] = MakeVertex(
                transform.Apply(xs[static_cast<std::size_t>(col)],
                                ys[static_cast<std::size_t>(row)]),
                color, us[static_cast<std::size_t>(col)], vs[static_cast<std::size_t>(row)]);
    // Nine cells of two triangles each make 9 x 6 = 54 indices. All cells share the 16 vertices,
    // so the whole box is a single draw without seams between neighbours.
    std::array<int, 54> indices{};
    std::size_t n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The cell's top left vertex in a grid four wide. Row 1, column 2 gives 6, and the
            // triangles 6, 7, 11 and 6, 11, 10.
            const int i = row * 4 + col;
            for (int k : {i, i + 1, i + 5, i, i + 5, i + 4}) indices[n++] = k;
        }
    }
    Submit(&texture, vertices.data(), 16, indices.data(), 54);
}

// Goes to Submit without a texture, so the texture coordinates are left at 0 and a fully opaque
// colour is drawn without blending.
void RenderDevice::FillQuad(const Affine2D& transform, RenderColor color) {
    if (color.a <= 0.0f) return;
    const SDL_Color c = PremultipliedColor(color);
    const std::array<SDL_Vertex, 4> vertices = {
        MakeVertex(transform.Apply(0, 0), c, 0, 0), MakeVertex(transform.Apply(1, 0), c, 0, 0),
        MakeVertex(transform.Apply(1, 1), c, 0, 0), MakeVertex(transform.Apply(0, 1), c, 0, 0)};
    Submit(nullptr, vertices.data(), 4, QUAD_INDICES.data(), 6);
}

void RenderDevice::FillRect(float x, float y, float width, float height, RenderColor color) {
    // The matrix scales the unit square to width x height and moves its corner to (x, y).
    FillQuad(Affine2D{width, 0, 0, height, x, y}, color);
}

// No rectangle lifts the clip. Negative sizes become 0, and the setting lasts until it is changed
// or the next BeginFrame.
void RenderDevice::SetClipRect(std::optional<PixelRect> rect) {
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect r{rect->x, rect->y, std::max(0, rect->width), std::max(0, rect->height)};
    SDL_RenderSetClipRect(_renderer, &r);
}

// Reads the frame as drawn so far, so it has to run before Present. An output without area gives
// an image without pixels, and a failed read gives a default one.
RgbaImage RenderDevice::ReadPixels() const {
    const PixelSize size = OutputSize();
    RgbaImage image(size.width, size.height);
    if (image.pixels.empty()) return image;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             size.width * 4) != 0) {
        Log::Warning(std::string("RenderDevice: cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    // What is on screen is opaque whatever alpha the framebuffer kept.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace engine
