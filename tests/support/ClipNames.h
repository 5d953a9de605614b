// Every sound-effect clip name the game plays by name, as the build lists them from the recipes
// (game/Audio/ClipNames.h): the synthesiser makes each of them and the audio manager's cache must
// hold them all.
#pragma once

#include "game/Audio/ClipNames.h"

namespace keyhole_test {

inline constexpr auto GAME_CLIP_NAMES = GameClips::NAMES;

}  // namespace keyhole_test
