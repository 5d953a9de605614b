#include "game/Levels/Level017/Level017Controller.h"

#include "engine/core/GameObject.h"
#include "game/Interaction/ProgressLights.h"

KH_REGISTER(Level017Controller) {
    type.Field("requiredSequence", &Level017Controller::requiredSequence);
    type.Field("currentIndex", &Level017Controller::currentIndex);
    type.Field("progressLights", &Level017Controller::progressLights);
}

bool Level017Controller::EnterDirection(SwipeDirection direction) {
    const bool completed = Advance(direction);
    ShowProgress(completed);
    return completed;
}

bool Level017Controller::Advance(SwipeDirection direction) {
    const int length = static_cast<int>(requiredSequence.size());
    // A count the template left out of range starts over rather than reading past the order.
    if (currentIndex < 0 || currentIndex >= length) currentIndex = 0;
    if (length == 0 || direction != requiredSequence[currentIndex]) {
        currentIndex = 0;
        return false;
    }
    if (++currentIndex < length) return false;
    currentIndex = 0;
    return true;
}

void Level017Controller::ShowProgress(bool completed) {
    // The order's last swipe leaves the count at 0 with every light on: the door is opening.
    const int lit = completed ? static_cast<int>(progressLights.size()) : currentIndex;
    ProgressLights::Show(progressLights, lit);
}
