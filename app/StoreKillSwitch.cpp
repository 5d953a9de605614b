/*
 * Reads the setting once and hangs a callback on the store that counts save steps, without
 * starting over between saves.
 */
#include "app/StoreKillSwitch.h"

#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/platform/PrefsStore.h"

namespace keyhole {

void ArmStoreKillSwitch(engine::PrefsStore& store) {
    const char* setting = std::getenv(STORE_STEPS_ENV);
    if (setting == nullptr || *setting == '\0') return;
    const std::string_view text(setting);
    long killAt = 0;  // 0: only count
    // Text that is no number leaves killAt at 0, which the count, already 1 at the first step,
    // does not match.
    std::from_chars(text.data(), text.data() + text.size(), killAt);
    auto steps = std::make_shared<long>(0);
    store.onSaveStep = [steps, killAt](std::string_view step) {
        ++*steps;
        std::fprintf(stderr, "keyhole: store step %ld: %.*s\n", *steps,
                     static_cast<int>(step.size()), step.data());
        std::fflush(stderr);
        if (*steps == killAt) raise(SIGKILL);
    };
}

}  // namespace keyhole
