// The main menu as the scene holds it, for the menu tests: the real menu template under an
// interface canvas, the real audio manager with the synthesised clips, the event bus, the touch
// module, the game manager over a dark cover with four dialogs (each with the shown-state
// machine), the dark cover's tap, and a between-levels cover. The store starts as a test says.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/automation/EngineScriptHost.h"
#include "engine/core/Scene.h"

namespace engine {
class CanvasGroup;
class GameObject;
class PrefsStore;
}  // namespace engine
class BlackHoverController;
class PrivacyPolicyDialogController;
class GameManager;
class LevelButton;
class MainMenuController;

namespace menutest {

inline constexpr const char* LIST = "/Interface/MainMenu/MenuLevels";
inline constexpr const char* CONTENT = "/Interface/MainMenu/MenuLevels/ScrollView/Content";

class MenuWorld {
public:
    // With `privacy`, the consent dialog stands over the cover as in the game (the player is
    // asked at start-up); without, the game manager starts as if the player had agreed.
    explicit MenuWorld(const std::map<std::string, int>& stored = {}, bool privacy = false);
    ~MenuWorld();

    engine::PrefsStore& prefs();
    engine::GameObject* Find(const std::string& path) const { return scene.Find(path, true); }
    bool Active(const std::string& path) const;
    LevelButton* Button(int id) const;
    int Plays(const std::string& clip) const;
    void Frames(int count);
    void Run(float seconds) { scene.Advance(seconds); }
    // A play script from text through the real input path: the failure, or empty when it passed.
    std::string Play(const std::string& script);

    engine::Scene scene;
    engine::EngineScriptHost host{scene};
    GameManager* game = nullptr;
    MainMenuController* menu = nullptr;
    BlackHoverController* overlay = nullptr;
    engine::CanvasGroup* cover = nullptr;       // behind the dialogs
    engine::CanvasGroup* levelCover = nullptr;  // between levels
    engine::GameObject* pause = nullptr;
    engine::GameObject* help = nullptr;
    engine::GameObject* rate = nullptr;
    engine::GameObject* last = nullptr;
    PrivacyPolicyDialogController* privacy = nullptr;
    std::vector<std::string> log;
};

}  // namespace menutest
