// For the crash tests of the store: with KEYHOLE_STORE_STEPS set, every step of a save that
// reaches the file is written to stderr ("keyhole: store step 3: write LEVEL001_STATE"), and
// when its value is a number N the process kills itself with SIGKILL at step N, before taking
// it ("committed", the step after a commit has returned, included). Unset, nothing happens.
#pragma once

namespace engine {
class PrefsStore;
}

namespace keyhole {

inline constexpr const char* STORE_STEPS_ENV = "KEYHOLE_STORE_STEPS";

void ArmStoreKillSwitch(engine::PrefsStore& store);

}  // namespace keyhole
