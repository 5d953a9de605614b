#include "game/Levels/Level007/Level007Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Help/TutorialController.h"

KH_REGISTER(Level007Button) {
    type.Field("stateUp", &Level007Button::stateUp);
    type.Field("stateDown", &Level007Button::stateDown);
    type.Field("activated", &Level007Button::activated);
    type.Field("leftButton", &Level007Button::leftButton);
    type.Method("Press", &Level007Button::Press);
    type.Method("Release", &Level007Button::Release);
}

void Level007Button::Start() {
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->GetCurrentLevel() : nullptr;
    // Both buttons ask; the second one's message replaces the first with the same text.
    if (level && level->id == ROOM)
        if (TutorialController* tutorial = TutorialController::Instance(scene()))
            tutorial->ShowMessage("Tutorial.Intro08");
}

void Level007Button::Update() {
    const engine::Input& input = scene().System<engine::Input>();
    const engine::KeyCode key = leftButton ? engine::KeyCode::A : engine::KeyCode::D;
    if (input.GetKeyDown(key)) Press();
    if (input.GetKeyUp(key)) Release();
}

void Level007Button::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Press();
}

void Level007Button::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Release();
}

void Level007Button::Press() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Button");
    activated = true;
    if (engine::GameObject* up = stateUp.get()) up->SetActive(false);
    if (engine::GameObject* down = stateDown.get()) down->SetActive(true);
}

void Level007Button::Release() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Button");
    activated = false;
    if (engine::GameObject* up = stateUp.get()) up->SetActive(true);
    if (engine::GameObject* down = stateDown.get()) down->SetActive(false);
}
