#include "game/Levels/Level060/Level060Bucket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level060Bucket) {
    type.Field("wet", &Level060Bucket::wet);
}

void Level060Bucket::OnEntityUsed() {
    Entity* soaked = Room::Required(*this, wet, "wet");
    if (!soaked) return;
    Room::PlaySound("Water");
    // It rises out of the water where the bucket stands; its flight into the bar moves the
    // walkthrough on.
    soaked->transform()->SetPosition(transform()->position());
    soaked->gameObject()->SetActive(true);
    soaked->Push();
}
