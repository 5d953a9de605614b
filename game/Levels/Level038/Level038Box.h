// Room 038: one of the boxes with a painted sign. A tap hands it to the controller, which opens it
// (the lid swings up, with a creak) when it is the next of the order, and closes every box again
// when it is not.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}
class Level038Controller;

class Level038Box : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level038Box, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> openedDoor;  // the open lid: the box's first child
    engine::Ref<Level038Controller> controller;

    void Open();
    void Close();
    bool IsOpened() const;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
