// Room 060: the bucket of water by the wall. The dry sponge used on it comes out soaked: the wet
// sponge shows over the bucket and flies into the bar.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

class Entity;

class Level060Bucket : public UseEntityBehaviour {
    KH_COMPONENT(Level060Bucket, UseEntityBehaviour)

public:
    static constexpr int ROOM = 60;

    engine::Ref<Entity> wet;  // the soaked sponge, out of sight until the dry one is dipped

protected:
    void OnEntityUsed() override;
};
