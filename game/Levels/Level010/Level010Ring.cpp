#include "game/Levels/Level010/Level010Ring.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Help/HelpManager.h"
#include "game/Levels/Level010/Level010Box.h"

KH_REGISTER(Level010Ring) {
    type.Field("tapPosition", &Level010Ring::tapPosition);
    type.Field("tapAngle", &Level010Ring::tapAngle);
    type.Field("startAngle", &Level010Ring::startAngle);
    type.Field("angle", &Level010Ring::angle);
    type.Field("deltaAngle", &Level010Ring::deltaAngle);
    type.Field("box", &Level010Ring::box);
}

namespace {
void PlayClick() {
    Room::PlaySound("Button");
}
float Repeat360(float degrees) {
    const float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360 : r;
}
}  // namespace

void Level010Ring::Start() {
    _transform = transform();
}

float Level010Ring::AngleOf(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera || !_transform) return 0;
    const engine::Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const engine::Vec3 centre = _transform->position();
    constexpr float DEGREES = 180.0f / 3.14159265358979f;
    return std::atan2(world.y - centre.y, world.x - centre.x) * DEGREES + 180;
}

void Level010Ring::OnPointerDown(engine::PointerEventData& eventData) {
    if (!_transform) return;
    deltaAngle = AngleOf(eventData.position) - _transform->localEulerAngles().z;
    PlayClick();
}

void Level010Ring::OnDrag(engine::PointerEventData& eventData) {
    if (!_transform) return;
    angle = AngleOf(eventData.position) - deltaAngle;
    _transform->SetLocalEulerAngles({0, 0, angle});
    HelpManager* help = HelpManager::Instance();
    if (!help || !help->HelpVisible()) return;
    // The walkthrough takes the ring as turned home as soon as it passes near 0: the ring stops
    // there and the next frame follows. The angle is read as 0..360 whichever way round the
    // finger went, so a turn past the left of the lid cannot miss it.
    if (Level010Box::AtHome(Repeat360(angle))) {
        SetEnabled(false);
        Room::AdvanceHelp(1);
        if (Level010Box* lock = box.get()) lock->CheckPuzzle();
    }
}

void Level010Ring::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!_transform) return;
    if (!Level010Box::AtHome(_transform->localEulerAngles().z)) {
        if (Level010Box* lock = box.get()) lock->CheckPuzzle();
        PlayClick();
        return;
    }
    // Home: the ring clicks into place and is fixed there.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    engine::Ref<Level010Ring> self(this);
    engine::tween::LocalRotate(_transform, {0, 0, 0}, SNAP_TIME).OnComplete([self] {
        if (!self) return;
        if (Level010Box* lock = self->box.get()) lock->CheckPuzzle();
        PlayClick();
    });
}
