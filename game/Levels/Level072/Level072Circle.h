// Room 072: one disc of the puzzle, turned by the finger. Let go within 15° of upright it
// snaps straight with a click; further off it stays where it was left.
#pragma once

#include "engine/core/Object.h"
#include "game/Extra/Behaviours/ExtraRotateBehaviour.h"

namespace engine {
class Collider2D;
}

class Level072Controller;

class Level072Circle : public Extra::Behaviours::ExtraRotateBehaviour {
    KH_COMPONENT(Level072Circle, Extra::Behaviours::ExtraRotateBehaviour)

public:
    static constexpr float SNAP_DEGREES = 15;
    static constexpr float SNAP_TIME = 0.5f;

    engine::Ref<Level072Controller> controller;

    // A rotation (degrees, any turn) within SNAP_DEGREES of upright.
    static bool IsUpright(float degrees);
    bool IsUpright() const;
    // No more turning: the puzzle is solved.
    void SwitchOff();

protected:
    void OnStart() override;
    void OnPointerDownEvent() override;
    void OnPointerUpEvent() override;

private:
    engine::Ref<engine::Collider2D> _collider;
};
