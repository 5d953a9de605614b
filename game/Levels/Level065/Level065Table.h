// Room 065: the desk under the shelf, its drawer locked. The little key from behind the books
// opens it.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class GameObject;
}

class Level065Table : public UseEntityBehaviour {
    KH_COMPONENT(Level065Table, UseEntityBehaviour)

public:
    engine::Ref<engine::GameObject> openedTable;  // the drawer pulled out; hidden until opened

protected:
    void OnEntityUsed() override;
};
