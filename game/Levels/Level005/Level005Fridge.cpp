/*
 * Moves the fridge one step per frame of right tilt and opens the room at the first trigger
 * contact. In each frame the base calls OnUpdate, which mutes the drag sound, and then OnTiltRight
 * if the tilt fits, which moves the fridge and raises the volume again.
 */
#include "game/Levels/Level005/Level005Fridge.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Core/Room.h"

KH_REGISTER(Level005Fridge) {
    type.Field("rightBorder", &Level005Fridge::rightBorder);
    type.Field("speed", &Level005Fridge::speed);
    type.Field("buttonUp", &Level005Fridge::buttonUp);
    type.Field("buttonDown", &Level005Fridge::buttonDown);
    type.Field("activated", &Level005Fridge::activated);
}

void Level005Fridge::OnStart() {
    if (engine::AudioSource* source = Room::PlaySound("DragHeavy")) {
        source->SetLoop(true);
        // The loop starts at volume 0, so moving the fridge changes only the volume and does not
        // restart the sound.
        source->SetVolume(0);
        _dragSoundSource = source;
    }
    if (Room::IsPlaying(ROOM)) Room::ShowTutorial("Tutorial.Intro06");
}

void Level005Fridge::OnUpdate() {
    // Silent unless this frame's tilt moves the fridge.
    if (engine::AudioSource* source = _dragSoundSource.get()) source->SetVolume(0);
}

void Level005Fridge::OnTiltRight() {
    engine::Transform* t = transform();
    tempPosition = t->position();
    // Checked before the step, so the fridge may end up to one step beyond the border.
    if (tempPosition.x > rightBorder) return;
    // At speed 1 and 60 frames a second a step is about 0.017 units.
    tempPosition.x += speed * scene().time().deltaTime();
    t->SetPosition(tempPosition);
    if (engine::AudioSource* source = _dragSoundSource.get()) source->SetVolume(1);
}

void Level005Fridge::OnTriggerEnter2D(engine::Collider2D* /*other*/) {
    // Later contacts end here, for example when the fridge leaves the button and comes back.
    if (activated) return;
    activated = true;
    Room::SetActive(buttonUp, false);
    Room::SetActive(buttonDown, true);
    Room::Open();
    Room::PlaySound("Button");
    Room::AdvanceHelp();
}

void Level005Fridge::OnDestroy() {
    // A looping source does not end by itself, so it is stopped before the reference is dropped.
    if (engine::AudioSource* source = _dragSoundSource.get()) source->Stop();
    _dragSoundSource = nullptr;
}
