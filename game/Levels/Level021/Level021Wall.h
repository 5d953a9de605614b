// Room 021: the bricked-up doorway. Tapped with a tool selected in the bar, the tool counts when
// it is the next one of `sequence` ("Hit", and the marker on the plaque moves on to the next
// tool); any other tool, or none, only whooshes ("WindShort") and the count stays. After the
// last tool the bricks fall and the room opens. Tools are not used up: they stay in the bar.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}
class Entity;

class Level021Wall : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level021Wall, engine::Behaviour)

public:
    // The marker steps this far along x for every tool used right, from MARKER_START.
    static constexpr float MARKER_STEP = 0.28f;
    static constexpr float MARKER_START = -1.98f;
    static constexpr float MARKER_TIME = 0.5f;
    static constexpr float SHAKE_TIME = 1;
    static constexpr float SHAKE_POWER = 0.4f;

    std::vector<engine::Ref<Entity>> sequence;  // the tools, in the order they must be used
    engine::Ref<engine::GameObject> highlight;  // the marker on the next tool to use
    int currentID = 0;                          // how many tools have been used right

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Whether `tool` is the one the wall wants next.
    bool IsNext(const Entity* tool) const;
};
