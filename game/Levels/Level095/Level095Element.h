// Room 095: one tile of the circuit board: the battery, a wire piece or a lamp. Its four sides
// (Top, Right, Bottom, Left) are open or closed; a fixed tile never slides. A lamp shows its
// lit picture while power reaches it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class Level095Element : public engine::Behaviour {
    KH_COMPONENT(Level095Element, engine::Behaviour)

public:
    static constexpr float SLIDE_TIME = 0.4f;

    enum class Type : int32_t { Source = 0, Path = 1, Destination = 2 };

    Type GetElementType() const { return _type; }
    const std::vector<uint8_t>& Ports() const { return _ports; }
    bool CanTransit() const { return !_lockTransition; }
    // Slides to the centre of its cell over SLIDE_TIME, then calls `callback`.
    void UpdatePosition(std::function<void()> callback);
    void UpdatePositionInstant();
    // Shows or hides the lit picture (a lamp with power).
    void ShowPower(bool powered);

private:
    Type _type = Type::Path;
    std::vector<uint8_t> _ports = std::vector<uint8_t>(4, 0);  // by side: 1 open, 0 closed
    bool _lockTransition = false;                              // fixed in its cell
    engine::Ref<engine::GameObject> _poweredView;              // shown while powered, if any
};
