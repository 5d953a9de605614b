/*
 * Watches for the Space key and hands the platform a file name built from the current time; a
 * failed capture is only logged.
 */
#include "game/UI/ScreenShotter.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

KH_REGISTER(ScreenShotter) {}

std::string ScreenShotter::FileName(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Rounding down keeps the remainder from being negative, even for times before the epoch.
    const auto seconds = floor<std::chrono::seconds>(when);
    // Ten-thousandths within the second, rounded down; whole seconds carry the local date.
    const auto tenThousandths =
        duration_cast<duration<long long, std::ratio<1, 10000>>>(when - seconds).count();
    const std::time_t t = system_clock::to_time_t(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[96];
    // Zero padding keeps the width fixed, so names sort by time: 5 March 2024, 09:07:02.00428
    // local time gives 20240305090702 followed by 0042.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d%04lld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  tenThousandths);
    return std::string("Screenshots/Screenshot") + stamp + ".png";
}

void ScreenShotter::Update() {
    if (!scene().System<engine::Input>().GetKeyDown(engine::KeyCode::Space)) return;
    const std::string file = FileName(std::chrono::system_clock::now());
    if (!scene().System<engine::Platform>().CaptureScreenshot(file))
        engine::Log::Warning("ScreenShotter: cannot save " + file + " (nothing draws the screen)");
}
