// SDL's keys as the game's key codes.
#pragma once

#include <SDL2/SDL_keycode.h>

#include "engine/input/KeyCode.h"

namespace keyhole {

// KeyCode::None for keys the game has no code for.
engine::KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace keyhole
