// PNG files through SDL2_image.
#include "engine/render/sdl/PngWriter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

bool WritePng(const RgbaImage& image, const std::string& path) {
    // SDL only reads the pixels, whatever the pointer's constness says.
    auto* pixels = const_cast<std::uint8_t*>(image.pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("RenderDevice: cannot save '" + path + "': " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Warning("RenderDevice: cannot save '" + path + "': " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
