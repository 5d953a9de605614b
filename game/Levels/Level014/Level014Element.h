// Room 014: a tile of the sliding-block board; it knows the place it sits on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level014Node;

class Level014Element : public engine::Behaviour {
    KH_COMPONENT(Level014Element, engine::Behaviour)

public:
    engine::Ref<Level014Node> node;  // the place the tile sits on
};
