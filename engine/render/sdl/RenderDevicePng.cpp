// PNG screenshots of the frame drawn so far, through SDL2_image.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/RenderDevice.h"

namespace engine {

bool RenderDevice::SavePng(const std::string& path) const {
    RgbaImage image = ReadPixels();
    if (image.pixels.empty()) {
        Log::Warning("RenderDevice: no frame to save to '" + path + "'");
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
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
