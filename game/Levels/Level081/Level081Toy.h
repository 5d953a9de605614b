// Room 081: the spinning top. It wobbles gently where it stands; a flick across it (a drag of a
// world unit or more from the press) sets it spinning through its pictures until it comes to
// rest on the last one, for good. Knocked with the room's chosen item it only jolts. What the
// last picture holds is the room's own business (kit objects of the template).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace engine {
class GameObject;
}
class Entity;

class Level081Toy : public Extra::Behaviours::CacheBehaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerClickHandler {
    KH_COMPONENT(Level081Toy, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 81;
    static constexpr float FLICK_DISTANCE = 1.0f;  // world units from the press
    static constexpr float FRAME_TIME = 0.1f;      // each picture of the spin
    static constexpr float WOBBLE_ANGLE = 20;      // degrees about the upright axis
    static constexpr float WOBBLE_TIME = 1;        // each way
    static constexpr engine::Vec3 JOLT{0, 0, 15};  // degrees
    static constexpr float JOLT_TIME = 1;
    static constexpr int JOLT_VIBRATO = 3;

    engine::Ref<Entity> targetEntity;                     // the item that makes it jolt
    std::vector<engine::Ref<engine::GameObject>> frames;  // in spinning order; 0 wobbles

    bool active() const { return _active; }
    int currentSpriteIndex() const { return _currentSpriteIndex; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    engine::Vec2 PointerInWorld(const engine::PointerEventData& eventData);
    engine::Routine Spin();

    int _currentSpriteIndex = 0;
    engine::Vec2 _tapPosition;
    bool _active = false;
    engine::Tween _rotateSequence;  // the endless wobble of the first picture
};
