// A texture on the GPU holding premultiplied-alpha pixels, owned by value (move-only).
#pragma once

#include <memory>

struct SDL_Texture;

namespace engine {

class RenderDevice;

class Texture {
public:
    Texture() = default;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    bool Valid() const { return _texture != nullptr; }
    explicit operator bool() const { return Valid(); }
    SDL_Texture* Native() const { return _texture; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Size at reference scale in px (an SVG's intrinsic size); equals the pixel size unless set.
    float ReferenceWidth() const { return _referenceWidth; }
    float ReferenceHeight() const { return _referenceHeight; }
    void SetReferenceSize(float width, float height);
    // Every texel fully opaque (its pixels said so when uploaded).
    bool Opaque() const { return _opaque; }
    void SetOpaque(bool opaque) { _opaque = opaque; }
    std::size_t Bytes() const { return static_cast<std::size_t>(_width) * _height * 4; }

private:
    friend class RenderDevice;
    Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<const void> renderer);
    void Destroy();

    SDL_Texture* _texture = nullptr;
    int _width = 0, _height = 0;
    float _referenceWidth = 0, _referenceHeight = 0;
    bool _opaque = false;
    // Expires when the renderer goes: SDL frees its textures with it, so we must not again.
    std::weak_ptr<const void> _renderer;
};

}  // namespace engine
