// A row of marks that shows how far the player has come in a room's sequence: one mark lit for
// every step done, in order, the rest dark, so a wrong step is seen to put them all out. The
// room says what counts (LitCount, read every frame after the room's own step); a room that
// keeps its marks itself lights them with Show.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class ProgressLights : public engine::Behaviour {
    KH_COMPONENT(ProgressLights, engine::Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> lights;  // in order; a missing one is skipped

    // Lights the first `count` marks and puts out the others (a count past the row lights all).
    static void Show(const std::vector<engine::Ref<engine::GameObject>>& lights, int count);

protected:
    // How many steps are done now.
    virtual int LitCount() const = 0;

private:
    void LateUpdate() final;
};
