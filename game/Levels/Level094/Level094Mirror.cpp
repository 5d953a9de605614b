#include "game/Levels/Level094/Level094Mirror.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "game/Core/Room.h"
#include "game/Levels/Level094/Level094Controller.h"
#include "game/Levels/Level094/Level094Grid.h"

KH_REGISTER(Level094Mirror) {
    type.Field("_tapPosition", &Level094Mirror::_tapPosition);
    type.Field("_previousPosition", &Level094Mirror::_previousPosition);
    type.Field("_grid", &Level094Mirror::_grid);
    type.Field("_controller", &Level094Mirror::_controller);
    type.Field("_collider", &Level094Mirror::_collider);
    type.Field("_held", &Level094Mirror::_held);
    type.Field("_finger", &Level094Mirror::_finger);
}

void Level094Mirror::Awake() {
    if (!_collider)
        _collider = engine::Ref<engine::CircleCollider2D>(GetComponent<engine::CircleCollider2D>());
}

void Level094Mirror::Start() {
    Snap();
}

engine::Vec3 Level094Mirror::Position() const {
    return transform()->position();
}

void Level094Mirror::Snap() {
    const Level094Grid* grid = Room::Required(*this, _grid, "_grid");
    if (!grid) return;
    const engine::Vec3 spot = grid->GetGridPosition(transform()->localPosition());
    transform()->SetLocalPosition({spot.x, spot.y, DEPTH});
}

bool Level094Mirror::SpotTaken() const {
    const engine::Transform* parent = transform()->parent();
    if (!parent) return false;
    const engine::Vec3 here = transform()->localPosition();
    for (const engine::Transform* sibling : parent->children()) {
        if (sibling == transform()) continue;
        if (!sibling->gameObject()->GetComponent<Level094Mirror>()) continue;
        const engine::Vec3 there = sibling->localPosition();
        if (there.x == here.x && there.y == here.y) return true;
    }
    return false;
}

void Level094Mirror::SetRadius(float radius) {
    if (engine::CircleCollider2D* collider = _collider.get()) collider->radius = radius;
}

void Level094Mirror::OnPointerDown(engine::PointerEventData& eventData) {
    Level094Controller* panel = Room::Required(*this, _controller, "_controller");
    // The finger that took the crystal carries it; a second finger on its grown collider does not.
    if (_held || !panel || !panel->Take(this)) return;
    _held = true;
    _finger = eventData.pointerId;
    _previousPosition = transform()->position();
    if (const engine::Camera* camera = engine::Camera::main(scene()))
        _tapPosition = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    panel->Reset();
    SetRadius(HELD_RADIUS);
    Room::PlaySound("Button");
}

void Level094Mirror::OnDrag(engine::PointerEventData& eventData) {
    if (!_held || eventData.pointerId != _finger) return;
    // Zero when the finger is over nothing at all (off the panel and the room).
    const engine::Vec3 finger = eventData.pointerCurrentRaycast.worldPosition;
    if (finger.x == 0 && finger.y == 0 && finger.z == 0) return;
    transform()->SetPosition({finger.x, finger.y, _previousPosition.z});
}

void Level094Mirror::OnPointerUp(engine::PointerEventData& eventData) {
    if (!_held || eventData.pointerId != _finger) return;
    _held = false;
    Snap();
    // A socket holds one crystal: let go over a taken one, it goes back where it was picked up.
    if (SpotTaken()) transform()->SetPosition(_previousPosition);
    // Back to its own size before the trace: grown, it would stand in every beam's way.
    SetRadius(RADIUS);
    if (Level094Controller* panel = _controller.get()) {
        panel->PutDown(this);
        panel->Raycast();
    }
    Room::PlaySound("Dig");
    Room::AdvanceHelp(HELP_DELAY);
}
