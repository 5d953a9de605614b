// Room 072: the little key in the side drawer of the cabinet. Taking it shuts the drawer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class DragBehaviour;
class Entity;

class Level072Key : public engine::Behaviour {
    KH_COMPONENT(Level072Key, engine::Behaviour)

public:
    static constexpr float SHUT_TIME = 0.2f;

    engine::Ref<Entity> entity;                // the key as an item
    engine::Ref<DragBehaviour> dragBehaviour;  // the drawer it lies in

protected:
    void Start() override;

private:
    void ShutDrawer();
};
