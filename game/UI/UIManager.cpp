/*
 * Shows one of the two platform menus and fills the level list when the "PerformUI" event arrives.
 * Awake and Start both go through Register, which ties the handler to the events bus if there is
 * one by then. The handler checks the list and the template before it creates anything, then makes
 * the buttons in level order and gives each its level.
 */
#include "game/UI/UIManager.h"

#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "game/Core/GameManager.h"
#include "game/UI/LevelButton.h"

KH_REGISTER(UIManager) {
    type.Field("levelButtonsListTransform", &UIManager::levelButtonsListTransform);
    type.Field("mainMenuAndroid", &UIManager::mainMenuAndroid);
    type.Field("mainMenuIOS", &UIManager::mainMenuIOS);
    type.Field("sizeFitter", &UIManager::sizeFitter);
}

void UIManager::Awake() {
    if (mainMenuAndroid) mainMenuAndroid->SetActive(true);
    if (mainMenuIOS) mainMenuIOS->SetActive(false);
    // The game manager raises "PerformUI" in its own start; registering as soon as the bus
    // exists keeps the list from depending on which of the two starts first.
    Register();
}

void UIManager::Start() {
    Register();  // a second registration of the same handler is ignored
}

// Does nothing, and logs nothing, while there is no bus; a miss in Awake is made up for by the
// call in Start.
void UIManager::Register() {
    if (EventsManager* bus = EventsManager::Instance())
        bus->RegisterEventHandler("PerformUI",
                                  EventsManager::Method::Bind(this, &UIManager::OnPerformUI));
}

// Appends without looking for buttons already under the list, so it counts on the event being
// raised once.
void UIManager::OnPerformUI(EventsManager::IEventArg*) {
    engine::Transform* list = levelButtonsListTransform.get();
    if (!list) {
        engine::Log::WarningOnce("UIManager " + transform()->path() +
                                 ": levelButtonsListTransform is not set; no level list");
        return;
    }
    auto& assets = scene().System<engine::Assets>();
    const auto button = assets.Load<engine::Template>(LEVEL_BUTTON_TEMPLATE);
    if (!button) {
        engine::Log::Error("UIManager " + transform()->path() + ": no template \"" +
                           LEVEL_BUTTON_TEMPLATE + "\"; the level list stays empty");
        return;
    }
    for (int i = 1; i <= GameManager::TOTAL_LEVELS; ++i) {
        engine::GameObject* o = assets.Instantiate(*button, list);
        if (!o) return;
        char name[16];
        // Zero padding keeps the names in level order when sorted: 7 gives "Level007", 8
        // characters and the terminator, well within the buffer.
        std::snprintf(name, sizeof name, "Level%03d", i);
        o->name = name;
        o->transform()->SetLocalPosition({0, 0, 0});
        o->transform()->SetLocalEulerAngles({0, 0, 0});
        o->transform()->SetLocalScale({1, 1, 1});
        auto* level = o->GetComponent<LevelButton>();
        if (!level) {
            // Every copy comes from the same template, so the first one without the component ends
            // the loop; it is destroyed so that no dead entry stays in the list.
            engine::Log::Error(std::string("UIManager: template \"") + LEVEL_BUTTON_TEMPLATE +
                               "\" has no LevelButton at its root");
            scene().Destroy(o);
            return;
        }
        // The id goes first: the two calls below take no arguments, so the button itself has to
        // know its level by then.
        level->id = i;
        level->ReadState();
        level->UpdateButtonView();
    }
}
