// Room 087: an element of the alchemy panel. The first four start in their cells; a product
// waits out of sight until its recipe makes it, shows up over the flask and slides into its own
// cell, unless it may not (the key stays over the flask to be picked up).
#pragma once

#include "engine/core/Object.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace engine {
class Transform;
}
class Level087Cell;

class Level087Element : public Extra::Behaviours::CacheBehaviour {
    KH_COMPONENT(Level087Element, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 87;
    static constexpr float PICKUP_TIME = 0.4f;

    engine::Ref<Level087Cell> _cell;  // the element's home cell
    bool _pickupOnStart = false;      // it starts in its cell
    bool _canPickup = false;          // it may move into its cell

    void Pickup() { Pickup(false); }
    // Into the home cell: at once at its centre, or sliding there.
    void Pickup(bool fast);
    // A child of `parent`, where it stands on screen.
    void SetParent(engine::Transform* parent);
    Level087Cell* GetCell() const { return _cell.get(); }

protected:
    void Start() override;
};
