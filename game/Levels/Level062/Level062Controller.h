// Room 062: the four pictures' tune. The pictures must be tapped in the order the music sheet on
// the stand shows; each right one rings and glows, a wrong one shakes the room and starts the
// tune over. While a picture rings the others wait. The whole tune opens the door, and the
// pictures stay silent after it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

class Level062Controller : public engine::Behaviour {
    KH_COMPONENT(Level062Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 62;
    static constexpr float SHAKE_TIME = 1;
    static constexpr float SHAKE_POWER = 0.1f;

    std::vector<int> validPicturesSequence{0, 1, 2, 3};  // picture ids in the tune's order
    int currentStringIndex = 0;                          // how far the tune has come
    bool locked = false;                                 // a picture is ringing: taps wait

    void Lock() { locked = true; }
    void Unlock() { locked = false; }
    bool Locked() const { return locked; }
    bool Complete() const {
        return currentStringIndex >= static_cast<int>(validPicturesSequence.size());
    }

    // The picture `id` tapped: true when it is the next of the tune (the last one opens the
    // door and keeps the pictures locked); otherwise the tune starts over with a shake.
    bool Enter(int id);
};
