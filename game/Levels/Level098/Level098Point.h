// Room 098: the ball. Its contacts with the maze's zones go to the board, which tells them apart
// by their names.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactHandlers.h"

class Level098Controller;

class Level098Point : public engine::Behaviour, public engine::ITriggerHandler2D {
    KH_COMPONENT(Level098Point, engine::Behaviour)

public:
    static constexpr int ROOM = 98;

    engine::Ref<Level098Controller> _controller;  // the board

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
