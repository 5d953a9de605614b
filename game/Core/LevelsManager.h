// Finds and loads the level templates "Levels/Level{0:D3}", in the background for play, and hands
// each to the game manager to be built.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Template;
}

class LevelsManager : public engine::Behaviour {
    KH_COMPONENT(LevelsManager, engine::Behaviour)

public:
    static LevelsManager* Instance() { return _instance.get(); }

    // "Levels/Level007" for 7.
    static std::string LevelPath(int id);

    // Loads level `id` in the background, then runs the game manager's loading routine on it.
    // A level without a usable template is logged and the game goes back to the menu.
    engine::Routine LoadLevel(int id);
    // Blocking loads; the game itself always loads in the background.
    std::shared_ptr<engine::Template> GetLevelById(int id);
    std::shared_ptr<engine::Template> LoadNextLevelSync(int id) { return GetLevelById(id); }

protected:
    void Awake() override;

private:
    static engine::Ref<LevelsManager> _instance;
};
