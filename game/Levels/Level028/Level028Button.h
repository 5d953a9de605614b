// Room 028: one letter tile, face down. A tap turns it over: it shrinks away, shows its letter
// and springs back, then enters the letter on the board. A turned tile takes no more taps until
// the board turns it face down again.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}
class Level028Controller;

class Level028Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level028Button, engine::Behaviour)

public:
    static constexpr float SHRINK_SCALE = 0.1f;
    static constexpr float TURN_TIME = 0.2f;      // shrinking, and springing back
    static constexpr float SPRING_DELAY = 0.25f;  // from the tap to the spring back
    static constexpr float HELP_DELAY = 0.5f;

    engine::Ref<engine::GameObject> content;  // the face with the letter: the first child
    std::string key;                          // the letter on the face
    bool flipped = false;
    engine::Ref<Level028Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Face down again (the board does it after a wrong letter); `flipped` clears once it is.
    void FlipBack();

protected:
    void Start() override;
};
