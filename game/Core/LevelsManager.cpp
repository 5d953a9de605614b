#include "game/Core/LevelsManager.h"

#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Core/GameManager.h"

KH_REGISTER(LevelsManager) {}

engine::Ref<LevelsManager> LevelsManager::_instance;

void LevelsManager::Awake() {
    if (!_instance) _instance = this;
}

std::string LevelsManager::LevelPath(int id) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Levels/Level%03d", id);
    return buffer;
}

std::shared_ptr<engine::Template> LevelsManager::GetLevelById(int id) {
    return scene().System<engine::Assets>().Load<engine::Template>(LevelPath(id));
}

engine::Routine LevelsManager::LoadLevel(int id) {
    const std::string path = LevelPath(id);
    auto request = scene().System<engine::Assets>().LoadAsync<engine::Template>(path);
    std::shared_ptr<engine::Template> level = co_await request;
    GameManager* game = GameManager::Instance();
    if (!game) co_return;
    if (!level) {
        // Until every room exists (or when a file is broken) a missing level must not leave the
        // player in front of an opaque cover: say which file, and go back to the menu.
        std::string why;
        for (const auto& e : request.errors()) why += (why.empty() ? "" : "; ") + e;
        engine::Log::Error("LevelsManager: level " + std::to_string(id) +
                           " has no usable template \"" + path + "\"" +
                           (why.empty() ? "" : " (" + why + ")") + "; back to the menu");
        game->OnLevelLoadFailed(id);
        co_return;
    }
    co_await game->CompleteLevelLoading(id, level, false);
}
