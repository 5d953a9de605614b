// The selection marker of an inventory slot: turns about the screen axis at a steady speed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CellSelection : public engine::Behaviour {
    KH_COMPONENT(CellSelection, engine::Behaviour)

public:
    float angle = 0;   // degrees; the start value comes from the template
    float speed = 20;  // degrees per second
    engine::Vec3 eulerAngles;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transform* _transform = nullptr;
};
