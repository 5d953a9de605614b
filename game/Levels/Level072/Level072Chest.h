// Room 072: the locked chest on the floor. The little key from the drawer opens it, on the last
// part of the wall mechanism.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

class Level072Chest : public UseEntityBehaviour {
    KH_COMPONENT(Level072Chest, UseEntityBehaviour)

public:
    engine::Ref<engine::GameObject> openedChest;       // the lid up; hidden until opened
    engine::Ref<engine::BoxCollider2D> collider2d;     // off once opened

protected:
    void OnEntityUsed() override;
};
