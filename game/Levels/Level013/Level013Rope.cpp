/*
 * The press stores where the finger, the rope and the mirror are; each drag then places both
 * objects from those stored values and the finger's total travel, so nothing accumulates from one
 * event to the next. A drag therefore relies on the press having come first. Only y changes.
 */
#include "game/Levels/Level013/Level013Rope.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "game/Core/Room.h"
#include "game/Help/HelpManager.h"

KH_REGISTER(Level013Rope) {
    type.Field("tapPosition", &Level013Rope::tapPosition);
    type.Field("initialPosition", &Level013Rope::initialPosition);
    type.Field("initialMirrorPosition", &Level013Rope::initialMirrorPosition);
    type.Field("mirror", &Level013Rope::mirror);
}

engine::Vec3 Level013Rope::WorldPoint(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return {};
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
}

void Level013Rope::OnPointerDown(engine::PointerEventData& eventData) {
    tapPosition = WorldPoint(eventData.position);
    initialPosition = transform()->localPosition();
    if (engine::GameObject* m = Room::Required(*this, mirror, "mirror"))
        initialMirrorPosition = m->transform()->localPosition();
}

void Level013Rope::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("Pull");
}

void Level013Rope::OnDrag(engine::PointerEventData& eventData) {
    const engine::Vec3 finger = WorldPoint(eventData.position);
    // With the rope pressed at 3.87, a finger 1 unit lower gives 2.87 and lifts the mirror by 1; 2
    // units lower stops at 2.3 and lifts it by 1.57.
    const float y = std::clamp(initialPosition.y + (finger.y - tapPosition.y), LOWEST, HIGHEST);
    HelpManager* help = HelpManager::Instance();
    // The rope disables itself only while the walkthrough is showing; this last position is still
    // applied below.
    if (help && help->HelpVisible() && y <= HELP_DONE) {
        SetEnabled(false);
        Room::AdvanceHelp();
    }
    transform()->SetLocalPosition({initialPosition.x, y, initialPosition.z});
    if (engine::GameObject* m = mirror.get())
        m->transform()->SetLocalPosition({initialMirrorPosition.x,
                                          initialMirrorPosition.y + initialPosition.y - y,
                                          initialMirrorPosition.z});
}
