#include "game/Levels/Level005/Level005Fridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"

KH_REGISTER(Level005Fridge) {
    type.Field("rightBorder", &Level005Fridge::rightBorder);
    type.Field("speed", &Level005Fridge::speed);
    type.Field("buttonUp", &Level005Fridge::buttonUp);
    type.Field("buttonDown", &Level005Fridge::buttonDown);
    type.Field("activated", &Level005Fridge::activated);
}

void Level005Fridge::Start() {
    if (AudioManager* audio = AudioManager::Instance()) {
        if (engine::AudioSource* source = audio->PlaySound("DragHeavy")) {
            source->SetLoop(true);
            source->SetVolume(0);
            _dragSoundSource = source;
        }
    }
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->GetCurrentLevel() : nullptr;
    if (level && level->id == ROOM)
        if (TutorialController* tutorial = TutorialController::Instance(scene()))
            tutorial->ShowMessage("Tutorial.Intro06");
}

void Level005Fridge::Update() {
    if (engine::AudioSource* source = _dragSoundSource.get()) source->SetVolume(0);
    TiltBehaviour::Update();
}

void Level005Fridge::OnTiltRight() {
    engine::Transform* t = transform();
    tempPosition = t->position();
    // Checked before the step, so the fridge may end up to one step beyond the border.
    if (tempPosition.x > rightBorder) return;
    tempPosition.x += speed * scene().time().deltaTime();
    t->SetPosition(tempPosition);
    if (engine::AudioSource* source = _dragSoundSource.get()) source->SetVolume(1);
}

void Level005Fridge::OnTriggerEnter2D(engine::Collider2D* /*other*/) {
    if (activated) return;
    activated = true;
    if (engine::GameObject* up = buttonUp.get()) up->SetActive(false);
    if (engine::GameObject* down = buttonDown.get()) down->SetActive(true);
    if (GameManager* game = GameManager::Instance())
        if (LevelController* level = game->GetCurrentLevel()) level->OpenRoom();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Button");
    if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(0);
}

void Level005Fridge::OnDestroy() {
    if (engine::AudioSource* source = _dragSoundSource.get()) source->Stop();
    _dragSoundSource = nullptr;
}
