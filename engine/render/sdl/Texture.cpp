/*
 * Owns one SDL texture and frees it exactly once, provided its renderer still exists. Moving hands
 * over the handle and empties the source, so the source's destructor has nothing to free.
 */
#include "engine/render/sdl/Texture.h"

#include <SDL2/SDL.h>

#include <utility>

namespace engine {

// The reference size starts as the pixel size; SetReferenceSize changes it without touching the
// pixel size or the byte count.
Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<const void> renderer)
    : _texture(texture),
      _width(width),
      _height(height),
      _referenceWidth(static_cast<float>(width)),
      _referenceHeight(static_cast<float>(height)),
      _renderer(std::move(renderer)) {}

Texture::Texture(Texture&& other) noexcept
    : _texture(std::exchange(other._texture, nullptr)),
      _width(std::exchange(other._width, 0)),
      _height(std::exchange(other._height, 0)),
      _referenceWidth(std::exchange(other._referenceWidth, 0.0f)),
      _referenceHeight(std::exchange(other._referenceHeight, 0.0f)),
      _opaque(std::exchange(other._opaque, false)),
      _renderer(std::move(other._renderer)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this check, assigning a texture to itself would destroy the handle it is about to
    // keep.
    if (this != &other) {
        Destroy();
        _texture = std::exchange(other._texture, nullptr);
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
        _referenceWidth = std::exchange(other._referenceWidth, 0.0f);
        _referenceHeight = std::exchange(other._referenceHeight, 0.0f);
        _opaque = std::exchange(other._opaque, false);
        _renderer = std::move(other._renderer);
    }
    return *this;
}

Texture::~Texture() {
    Destroy();
}

void Texture::SetReferenceSize(float width, float height) {
    _referenceWidth = width;
    _referenceHeight = height;
}

void Texture::Destroy() {
    // An expired renderer has already taken the SDL texture with it, so the handle is just
    // dropped.
    if (_texture && !_renderer.expired()) SDL_DestroyTexture(_texture);
    _texture = nullptr;
}

}  // namespace engine
