/*
 * Looks a key up in the text catalog of the running game's scene, or returns the key without a
 * game.
 */
#include "game/Core/StringExtensions.h"

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/Core/GameManager.h"

std::string StringExtensions::Localize(std::string_view key) {
    GameManager* game = GameManager::Instance();
    if (!game) return std::string(key);
    return game->scene().System<engine::Platform>().texts().Get(key);
}
