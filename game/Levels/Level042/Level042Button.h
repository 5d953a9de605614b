// Room 042: the machine's "=" button. It sinks while pressed; on release the machine works out
// a + b - c x d from the four planks (multiplication first) and lights every lamp waiting for
// that number. When every lamp has been lit, the bars over the door slide up and the room opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Level042Plank;
class Level042Result;

class Level042Button : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
    KH_COMPONENT(Level042Button, engine::Behaviour)

public:
    static constexpr float HELP_DELAY = 0.5f;
    static constexpr float LIFT = 5;  // how far the bars slide up
    static constexpr float LIFT_TIME = 1;

    std::vector<engine::Ref<Level042Plank>> planks;  // a, b, c, d
    engine::Ref<engine::GameObject> spriteNormal;    // the button up
    engine::Ref<engine::GameObject> spriteDown;      // ... and pressed
    std::vector<engine::Ref<Level042Result>> results;
    std::vector<engine::Ref<engine::Transform>> removable;  // slide away at the end, then hidden
    bool done = false;                                      // every lamp lit, the room opened

    static int Compute(int a, int b, int c, int d) { return a + b - c * d; }
    // The machine's answer for the planks as they stand (a missing plank counts 0).
    int Result() const;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};
