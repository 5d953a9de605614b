// The interface of the game around help mode, for the help tests: a camera over the room, the
// touch module, the interface canvas with copies of the main scene's help layer, tutorial panel
// and splash (the real splash animation), the real texts, and a script host that plays through
// the real pointer path.
#pragma once

#include <memory>
#include <string>

#include "engine/automation/EngineScriptHost.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextCatalog.h"
#include "engine/ui/RectTransform.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"
#include "game/Input/ExtendedInputModule.h"
#include "game/UI/SplashMessageController.h"

namespace engine {
class Template;
}

namespace helptest {

struct HelpWorld {
    HelpWorld();
    ~HelpWorld();

    // A walkthrough template of the tests ("Walkthrough", "Gestures"...).
    std::shared_ptr<engine::Template> Walkthrough(const std::string& name);
    // Starts that walkthrough, as the game manager does once the level is ready.
    void StartHelp(const std::string& name);
    // The object of frame `index` of the running walkthrough.
    engine::GameObject* Frame(int index) const;
    bool FrameShown(int index) const { return Frame(index)->activeSelf(); }
    ExtendedInputModule::Mode Filter() const { return module->inputFilterMode; }
    engine::TextCatalog& texts();
    // Runs a play script from text; returns the failure (empty when it passed).
    std::string Play(const std::string& script);

    engine::Scene scene;
    engine::RectTransform* interface = nullptr;
    ExtendedInputModule* module = nullptr;
    HelpManager* help = nullptr;
    TutorialController* tutorial = nullptr;
    UI::SplashMessageController* splash = nullptr;
    engine::EngineScriptHost host{scene};
};

}  // namespace helptest
