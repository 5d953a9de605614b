// One button of the level select: shows its level as closed, opened or completed, as stored, and
// redraws when the game announces that the level's state changed.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Core/EventsManager.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class LevelButton : public engine::Behaviour {
    KH_COMPONENT(LevelButton, engine::Behaviour)

public:
    // A level's state as stored under "LEVEL{0:D3}_STATE".
    static constexpr int STATE_CLOSED = 0;
    static constexpr int STATE_OPENED = 1;
    static constexpr int STATE_COMPLETED = 2;

    int id = 0;
    int state = STATE_CLOSED;  // as last read
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> flag;  // shown on a completed level
    std::shared_ptr<engine::Sprite> normalState;
    std::shared_ptr<engine::Sprite> closedState;
    engine::Ref<engine::Image> background;  // the image on the button's own object when not set

    void ReadState();
    void UpdateButtonView();
    // The button's tap: a closed level stays silent; an open one goes back to the main submenu
    // and loads the level (a number past the last level shows the last-level dialog instead).
    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void OnChangeLevelState(EventsManager::IEventArg* arg);
};
