// Room 010: the box whose lid is a ring lock. A tap brings up the close-up of the lid; when its
// two deciding rings are both turned home (within 10° of 0), the close-up goes and the box opens.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Level010Box : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level010Box, engine::Behaviour)

public:
    static constexpr float HOME_TOLERANCE = 10;  // degrees either side of 0 that count as home

    engine::Ref<engine::Transform> ring03;  // the two rings whose angle decides the lock
    engine::Ref<engine::Transform> ring04;
    engine::Ref<engine::GameObject> miniGame;   // the close-up of the lid with its rings
    engine::Ref<engine::GameObject> openedBox;  // the box shown open

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Opens the box once both deciding rings are home; the rings call it after every turn.
    void CheckPuzzle();

    // Whether `targetAngle` (0..360) lies within `delta` of `requiredAngle`, across 360 too.
    static bool AngleNear(float targetAngle, float requiredAngle, float delta);
    // Whether a rotation (0..360) is within the home tolerance of 0.
    static bool AtHome(float rotation);

private:
    bool _opening = false;  // the close-up is already going away
};
