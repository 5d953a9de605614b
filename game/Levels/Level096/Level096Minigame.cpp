/*
 * Registers the panel, which adds no fields to those of `QuarterTurnPanel`.
 */
#include "game/Levels/Level096/Level096Minigame.h"

KH_REGISTER(Level096Minigame) {}
