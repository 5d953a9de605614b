// PNG screenshots of the frame drawn so far; the platform's PngWriter writes or offers them.
#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/PngWriter.h"
#include "engine/render/sdl/RenderDevice.h"

namespace engine {

bool RenderDevice::SavePng(const std::string& path) const {
    const RgbaImage image = ReadPixels();
    if (image.pixels.empty()) {
        Log::Warning("RenderDevice: no frame to save to '" + path + "'");
        return false;
    }
    return WritePng(image, path);
}

}  // namespace engine
