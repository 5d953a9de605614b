// Room 053: the grate over the door and its four fastenings. One fastening is cut at a time (the
// torch is busy until it is done); once all four are cut the grate takes a tap and falls away.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}
class Level053Light;

class Level053Controller : public engine::Behaviour {
    KH_COMPONENT(Level053Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 53;

    std::vector<engine::Ref<Level053Light>> lights;  // every fastening of the grate
    engine::Ref<engine::Collider2D> laticeCollider;  // the grate's; on once every fastening is cut
    bool locked = false;                             // a fastening is being cut

    void Lock() { locked = true; }
    void Unlock() { locked = false; }
    bool IsLocked() const { return locked; }

    // Every fastening is cut (a grate without fastenings never is).
    bool AllActivated() const;
    // Once every fastening is cut, the grate takes taps; nothing else changes.
    void Check();
};
