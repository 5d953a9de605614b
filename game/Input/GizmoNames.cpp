/*
 * Registers the marker component, with no fields or methods bound.
 */
#include "game/Input/GizmoNames.h"

KH_REGISTER(GizmoNames) {}
