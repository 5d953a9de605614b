// Room 046: the platform the two levers steer from point to point along the tracks. On the
// goal point ("Point11") the key it carries slides into the lock, and the room opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Levels/Level046/Level046PathPoint.h"

namespace engine {
class Collider2D;
}

class Level046Platform : public engine::Behaviour {
    KH_COMPONENT(Level046Platform, engine::Behaviour)

public:
    static constexpr const char* GOAL = "Point11";
    static constexpr float MOVE_TIME = 1;      // seconds from one point to the next
    static constexpr float HELP_DELAY = 1.1f;  // the walkthrough moves on as the platform arrives
    static constexpr float KEY_SLIDE = 0.2f;   // the carried key's local x, pushed into the lock
    static constexpr float KEY_SLIDE_TIME = 1;

    engine::Ref<Level046PathPoint> currentPoint;          // where the platform stands
    bool locked = false;                                  // on its way: levers are ignored
    std::vector<engine::Ref<engine::Collider2D>> levers;  // switched off once it is home

    // Steers the platform one point `direction`, when a track leads that way and it is at rest.
    void Move(Level046PathPoint::Direction direction);

protected:
    void Start() override;

private:
    void Arrive();
};
