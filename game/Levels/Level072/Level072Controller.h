// Room 072: the disc puzzle, hidden above the room until the wall mechanism has all three
// parts. It drops in; once every disc is turned upright it flies back up and the door opens.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

class Level072Circle;

class Level072Controller : public Extra::Behaviours::CacheBehaviour {
    KH_COMPONENT(Level072Controller, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int PARTS = 3;
    static constexpr float SHOW_TIME = 1.0f;
    static constexpr float HIDE_TIME = 1.0f;
    static constexpr float HIDDEN_HEIGHT = 6.0f;  // local height above the room when gone

    std::vector<engine::Ref<Level072Circle>> circles;

    // One more part in its socket; the third shows the puzzle.
    void PlaceElement();
    // Every disc upright: the puzzle leaves and the room opens.
    void Check();
    int PartsPlaced() const { return _partsPlaced; }

private:
    void Show();

    int _partsPlaced = 0;
    bool _solved = false;
};
