// Where a screenshot goes: a PNG file through SDL2_image on the desktop (PngWriter.cpp), a PNG
// the browser encodes and offers as a download in the page (emscripten/PngWriter.cpp).
#pragma once

#include <string>

#include "engine/render/sdl/RgbaImage.h"

namespace engine {

// False, with the reason logged, when the image could not be written.
bool WritePng(const RgbaImage& image, const std::string& path);

}  // namespace engine
