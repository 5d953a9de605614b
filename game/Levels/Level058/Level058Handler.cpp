/*
 * Drags the lever along its local y and ends the room at the bottom of the slot. The press stores
 * the finger and lever positions, and each drag adds the finger's offset to the stored height.
 * Reaching the lower limit turns off this behaviour and its collider before the door opens.
 */
#include "game/Levels/Level058/Level058Handler.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/Core/Room.h"

KH_REGISTER(Level058Handler) {
    type.Field("yLimits", &Level058Handler::yLimits);
    type.Field("_tapPosition", &Level058Handler::_tapPosition);
    type.Field("_initialPosition", &Level058Handler::_initialPosition);
}

void Level058Handler::Start() {
    _transform = transform();
    _camera = engine::Camera::main(scene());
}

engine::Vec3 Level058Handler::WorldPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = _camera.get();
    if (!camera) return {};
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

void Level058Handler::OnPointerDown(engine::PointerEventData& eventData) {
    _tapPosition = WorldPoint(eventData);
    _initialPosition = _transform->localPosition();
}

void Level058Handler::OnDrag(engine::PointerEventData& eventData) {
    const engine::Vec3 finger = WorldPoint(eventData);
    // std::clamp needs the lower bound first, and yLimits holds the upper one in x, hence the
    // swapped order.
    const float y =
        std::clamp(_initialPosition.y + (finger.y - _tapPosition.y), yLimits.y, yLimits.x);
    // An exact comparison works, since std::clamp returns the bound itself once the value reaches
    // or passes it.
    if (y == yLimits.y) {
        SetEnabled(false);
        if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
        Room::Open();
        Room::AdvanceHelp();
    }
    _transform->SetLocalPosition({_initialPosition.x, y, _initialPosition.z});
}
