/*
 * Registers the contact log component, with nothing in the registration body.
 */
#include "PhysicsTestSupport.h"

namespace physics_test {
KH_REGISTER(ContactLog) {}
}  // namespace physics_test
