// Room 073: the grid of light squares that grows over the door when the lever is pulled. Each
// square switches on or off at a tap; when the lit squares are exactly the ones of the card on
// the wall, the grid shrinks away and the door opens.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
}
class Level073Cell;

class Level073Minigame : public engine::Behaviour {
    KH_COMPONENT(Level073Minigame, engine::Behaviour)

public:
    static constexpr int ROOM = 73;
    static constexpr float SHOW_TIME = 0.5f;  // the grid grows from nothing
    static constexpr float HIDE_TIME = 0.5f;  // the solved grid shrinks away

    std::shared_ptr<engine::Sprite> activeSprite;    // a square switched on
    std::shared_ptr<engine::Sprite> disabledSprite;  // a square switched off
    std::vector<engine::Ref<Level073Cell>> cells;

    // Brings the grid in (bound to the switch in the template); its squares take taps once it
    // has grown.
    void Show();
    void Lock() { _locked = true; }
    void Unlock() { _locked = false; }
    bool Locked() const { return _locked; }
    // Whether every square is as the pattern wants it; if so, the grid leaves and the room
    // opens (the grid then stays locked).
    bool Check();

private:
    bool _locked = false;
};
