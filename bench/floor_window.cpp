// The floor the game's start is measured against: the same offscreen SDL+GL window and renderer,
// one cleared frame presented, the same line printed, nothing else. With --hold it then prints
// its resident memory and waits for a line on its input (for memory floors).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/render/sdl/RenderDevice.h"

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::RenderDeviceOptions options;
    options.hidden = true;
    auto device = engine::RenderDevice::Create(options);
    if (!device) return 1;
    device->BeginFrame(engine::RenderColor(0, 0, 0));
    device->Present();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("floor: first frame on screen %.1f ms after start\n", ms);
    std::fflush(stdout);
    if (argc > 1 && std::strcmp(argv[1], "--hold") == 0) {
        std::ifstream statm("/proc/self/statm");
        long total = 0, resident = 0;
        statm >> total >> resident;
        std::printf("floor: resident %.1f MB\n",
                    static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / 1048576.0);
        std::fflush(stdout);
        (void)std::getchar();
    }
    return 0;
}
