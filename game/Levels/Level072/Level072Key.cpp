/*
 * Hooks into the key item's push action so that taking the key slides the drawer shut and ends its
 * dragging.
 */
#include "game/Levels/Level072/Level072Key.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Interaction/DragBehaviour.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level072Key) {
    type.Field("entity", &Level072Key::entity);
    type.Field("dragBehaviour", &Level072Key::dragBehaviour);
}

void Level072Key::Start() {
    if (Entity* key = Room::Required(*this, entity, "entity"))
        key->SetOnPushAction([self = engine::Ref<Level072Key>(this)] {
            if (Level072Key* owner = self.get()) owner->ShutDrawer();
        });
}

void Level072Key::ShutDrawer() {
    DragBehaviour* drawer = Room::Required(*this, dragBehaviour, "dragBehaviour");
    if (!drawer) return;
    // The drag script may move another object than its own; the tween has to act on whichever one
    // really slides.
    engine::Transform* target = drawer->dragTarget.get();
    if (!target) target = drawer->transform();
    engine::tween::LocalMoveX(target, drawer->horizontalLimits.x, SHUT_TIME)
        .SetEase(engine::Ease::InExpo);
    // Switched off as the slide starts, not after it.
    drawer->SetEnabled(false);
}
