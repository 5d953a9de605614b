/*
 * Registers the panel without fields of its own; its behaviour comes from QuarterTurnPanel.
 */
#include "game/Levels/Level099/Level099Minigame.h"

KH_REGISTER(Level099Minigame) {}
