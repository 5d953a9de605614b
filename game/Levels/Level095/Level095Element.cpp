/*
 * Brings a tile to the centre of its parent cell, by tween or at once, and switches its powered
 * view.
 */
#include "game/Levels/Level095/Level095Element.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level095Element) {
    type.Field("_type", &Level095Element::_type);
    type.Field("_ports", &Level095Element::_ports);
    type.Field("_lockTransition", &Level095Element::_lockTransition);
    type.Field("_poweredView", &Level095Element::_poweredView);
}

void Level095Element::UpdatePosition(std::function<void()> callback) {
    engine::Transform* t = transform();
    // A slide still running on this transform is dropped first, so two tweens never pull it to
    // different places.
    engine::KillTweens(t);
    engine::tween::LocalMove(t, {0, 0, 0}, SLIDE_TIME).OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

// Takes no callback: the instant moves that use it hold no lock to release.
void Level095Element::UpdatePositionInstant() {
    transform()->SetLocalPosition({0, 0, 0});
}

void Level095Element::ShowPower(bool powered) {
    Room::SetActive(_poweredView.get(), powered);
}
