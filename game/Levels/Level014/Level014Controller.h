// Room 014: the sliding-block board in front of the door. Once every tile sits on the place
// marked with its symbol, the board shrinks away and the door behind it opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class Level014Node;

class Level014Controller : public engine::Behaviour {
    KH_COMPONENT(Level014Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 14;
    static constexpr float SHRINK_TIME = 0.5f;

    std::vector<engine::Ref<Level014Node>> nodes;  // the places whose tiles decide the puzzle
    engine::Ref<engine::GameObject> field;         // the board, shrunk away once solved

    // Whether every place holds the tile that belongs there.
    bool Solved() const;
    // Called when a tile has finished its slide: on a solved board, the board goes and the room
    // opens.
    void CheckPuzzle();

private:
    bool _done = false;  // solved once; a late slide's check does not shrink the board again
};
