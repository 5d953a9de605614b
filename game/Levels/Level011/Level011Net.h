// Room 011: the cobweb across the door. Swept with the right item selected in the bar, it gives
// way after about a third of a second of sweeping: its parts fade and the room opens. Swept
// with anything else (or nothing) it only rustles.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class SpriteRenderer;
}
class Entity;

class Level011Net : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler {
    KH_COMPONENT(Level011Net, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 1;

    engine::Ref<Entity> targetEntity;                           // the item that sweeps the web
    std::vector<engine::Ref<engine::SpriteRenderer>> netParts;  // the web's parts, in child order
    float progress = 0;
    float speed = 3;  // progress per second of sweeping
    bool active = false;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    bool SweepingWithTarget() const;
    void Clear();
};
