// Room 066: the cabinet of picture tiles beside the door. When every tile shows the picture that
// belongs to it the tiles go still and the door opens to a chime.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level066PictureButton;

class Level066Controller : public engine::Behaviour {
    KH_COMPONENT(Level066Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 66;

    std::vector<engine::Ref<Level066PictureButton>> buttons;  // every tile of the cabinet

    // Opens the room once every tile shows its picture; otherwise nothing.
    void Check();
    // Every tile shows its picture (a missing tile never does).
    bool Solved() const;
};
