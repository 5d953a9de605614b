/*
 * Polls the buttons each frame and adds the time both are held to progress, which sets the width
 * of the fill. Letting go only pauses it. At the default speed of 0.3 the gauge needs about 3.3
 * seconds of holding, in one go or in parts.
 */
#include "game/Levels/Level007/Level007Indicator.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Core/Room.h"

KH_REGISTER(Level007Indicator) {
    type.Field("buttons", &Level007Indicator::buttons);
    type.Field("fill", &Level007Indicator::fill);
    type.Field("progress", &Level007Indicator::progress);
    type.Field("speed", &Level007Indicator::speed);
    type.Field("maxScale", &Level007Indicator::maxScale);
}

bool Level007Indicator::BothHeld() const {
    // With any other number of buttons the gauge cannot fill.
    if (buttons.size() != 2) return false;
    for (const auto& button : buttons)
        if (!button || !button->activated) return false;
    return true;
}

void Level007Indicator::Update() {
    if (BothHeld() && progress < 1) {
        progress += scene().time().deltaTime() * speed;
        if (engine::Transform* bar = fill.get()) bar->SetLocalScale({progress * maxScale, 1, 1});
        // The frame that reaches 1 returns here; the next Update opens the room, whether or not
        // the buttons are still held.
        return;
    }
    if (progress >= 1) {
        SetEnabled(false);  // full: the room opens once and the gauge rests
        Room::Open();
        Room::AdvanceHelp();
    }
}
