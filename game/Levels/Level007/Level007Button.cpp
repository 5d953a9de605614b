/*
 * Keeps the held state of one button. The pointer and a key both go through Press and Release,
 * which set the flag, switch the pictures and play the same sound. Level007Indicator reads the
 * flag of both buttons each frame, so the buttons need no link to each other.
 */
#include "game/Levels/Level007/Level007Button.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Core/Room.h"

KH_REGISTER(Level007Button) {
    type.Field("stateUp", &Level007Button::stateUp);
    type.Field("stateDown", &Level007Button::stateDown);
    type.Field("activated", &Level007Button::activated);
    type.Field("leftButton", &Level007Button::leftButton);
    type.Method("Press", &Level007Button::Press);
    type.Method("Release", &Level007Button::Release);
}

void Level007Button::Start() {
    // Both buttons ask; the second one's message replaces the first with the same text.
    if (Room::IsPlaying(ROOM)) Room::ShowTutorial("Tutorial.Intro08");
}

void Level007Button::Update() {
    const engine::Input& input = scene().System<engine::Input>();
    const engine::KeyCode key = leftButton ? engine::KeyCode::A : engine::KeyCode::D;
    // Press is tested before Release, so if the input reports both for one frame, the button ends
    // up released.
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
    Room::PlaySound("Button");
    activated = true;
    // The two pictures are switched as a pair, so the raised one hides when the pressed one shows.
    Room::SetActive(stateUp, false);
    Room::SetActive(stateDown, true);
}

void Level007Button::Release() {
    Room::PlaySound("Button");
    activated = false;
    Room::SetActive(stateUp, true);
    Room::SetActive(stateDown, false);
}
