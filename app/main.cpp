// keyhole: the game's executable. For now it runs the engine loop headless and says so.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Scene.h"

namespace {
void PrintHelp() {
    std::puts(
        "usage: keyhole [options]\n"
        "  --help        show this help\n"
        "  --version     show the version\n"
        "  --headless    run without a window\n"
        "  --frames N    frames to run headless (default 60)");
}
}  // namespace

int main(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) {
            PrintHelp();
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("keyhole %s\n", KEYHOLE_VERSION);
            return 0;
        }
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::stoi(argv[++i]);
    }
    engine::Scene scene;
    scene.time().SetFixedStep(1.0f / 60.0f);
    std::puts("keyhole: the rooms are not built yet; running the headless engine loop.");
    for (int i = 0; i < frames; ++i) scene.Tick(0);
    std::printf("keyhole: ran %d frames (%.2f s of game time)\n", frames, scene.time().time());
    return 0;
}
