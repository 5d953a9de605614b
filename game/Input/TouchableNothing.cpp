/*
 * Registers the touch-catching graphic, with no fields of its own.
 */
#include "game/Input/TouchableNothing.h"

KH_REGISTER(TouchableNothing) {}
