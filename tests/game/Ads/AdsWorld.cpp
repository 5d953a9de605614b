/*
 * Registers RoutineOwner with the engine's reflection, with an empty registration body.
 */
#include "AdsWorld.h"

#include "engine/core/Reflection.h"

namespace ads_test {
KH_REGISTER(RoutineOwner) {}
}  // namespace ads_test
