// Builds the level list once at start: one button per level, from the "LevelButton" template,
// in level order under the list; the list's grid arranges them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Core/EventsManager.h"

namespace engine {
class ContentSizeFitter;
class GameObject;
class Transform;
}  // namespace engine

class UIManager : public engine::Behaviour {
    KH_COMPONENT(UIManager, engine::Behaviour)

public:
    // The level button's template, by asset path.
    static constexpr const char* LEVEL_BUTTON_TEMPLATE = "templates/LevelButton";

    engine::Ref<engine::Transform> levelButtonsListTransform;  // receives the buttons
    engine::Ref<engine::GameObject> mainMenuAndroid;
    engine::Ref<engine::GameObject> mainMenuIOS;
    engine::Ref<engine::ContentSizeFitter> sizeFitter;  // grows the list with its buttons

    // "PerformUI": creates "Level001" to "Level100".
    void OnPerformUI(EventsManager::IEventArg* arg);

protected:
    void Awake() override;
    void Start() override;

private:
    void Register();
};
