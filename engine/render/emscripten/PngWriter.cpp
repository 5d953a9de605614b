// Screenshots in the browser: the frame drawn so far, encoded as PNG by the browser and offered
// to the player as a download named after the file the game asked for.
#include <emscripten.h>

#include "engine/render/sdl/PngWriter.h"

// clang-format off
EM_JS(void, keyhole_download_png, (const char* name, const void* rgba, int width, int height), {
    var canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    var pixels = new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer);
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
    var file = UTF8ToString(name).split("/").pop() || "screenshot.png";
    canvas.toBlob(function(blob) {
        var link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = file;
        link.click();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    }, "image/png");
});
// clang-format on

namespace engine {

bool WritePng(const RgbaImage& image, const std::string& path) {
    keyhole_download_png(path.c_str(), image.pixels.data(), image.width, image.height);
    return true;
}

}  // namespace engine
