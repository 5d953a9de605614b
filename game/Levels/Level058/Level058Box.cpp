/*
 * Turns one pointer gesture into either a slide or a tap. The press stores the finger's world
 * point and the crate's local position, dragging moves the crate by the finger's offset from
 * there, and Release compares the crate's position with the stored one. Opening turns off the
 * collider and this behaviour until the tape's push action, registered in Start, turns both on
 * again. While help is shown, reaching the end due at that stage clears _canDrag, and opening the
 * crate sets it again.
 */
#include "game/Levels/Level058/Level058Box.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/Core/Room.h"
#include "game/Help/HelpManager.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level058Box) {
    type.Field("openedSprite", &Level058Box::openedSprite);
    type.Field("iso", &Level058Box::iso);
    type.Field("xLimits", &Level058Box::xLimits);
    type.Field("_tapPosition", &Level058Box::_tapPosition);
    type.Field("_initialPosition", &Level058Box::_initialPosition);
    type.Field("_canDrag", &Level058Box::_canDrag);
    type.Field("_boxOpened", &Level058Box::_boxOpened);
}

namespace {
bool Level058HelpVisible() {
    const HelpManager* help = HelpManager::Instance();
    return help && help->HelpVisible();
}
}  // namespace

void Level058Box::Start() {
    _transform = transform();
    _camera = engine::Camera::main(scene());
    engine::GameObject* tape = Room::Required(*this, iso, "iso");
    Entity* item = tape ? tape->GetComponent<Entity>() : nullptr;
    if (!item) return;
    // With the tape taken out the crate can be slid again.
    engine::Ref<Level058Box> self(this);
    item->SetOnPushAction([self] {
        if (self) self->SetTakesTouches(true);
    });
}

engine::Vec3 Level058Box::WorldPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = _camera.get();
    if (!camera) return {};
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

void Level058Box::SetTakesTouches(bool on) {
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(on);
    SetEnabled(on);
}

void Level058Box::OnPointerDown(engine::PointerEventData& eventData) {
    _tapPosition = WorldPoint(eventData);
    _initialPosition = _transform->localPosition();
}

void Level058Box::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("DragTable");
}

void Level058Box::OnDrag(engine::PointerEventData& eventData) {
    if (!_canDrag) return;
    const engine::Vec3 finger = WorldPoint(eventData);
    // A crate pressed at local x 2 with the finger at 1 goes to 2.5 when the finger reaches 1.5.
    // Counting from the press, not from the last event, keeps the crate in step with a finger that
    // ran past a limit and came back.
    const float x =
        std::clamp(_initialPosition.x + (finger.x - _tapPosition.x), xLimits.x, xLimits.y);
    _transform->SetLocalPosition({x, _initialPosition.y, _initialPosition.z});
    if (!Level058HelpVisible()) return;
    // Before opening only the left end counts, afterwards only the right: with limits -2 and 1,
    // that is x up to -1.9, then x from 0.9.
    const bool atLeft = !_boxOpened && x <= xLimits.x + END_MARGIN;
    const bool atRight = _boxOpened && x >= xLimits.y - END_MARGIN;
    if (atLeft || atRight) {
        _canDrag = false;
        Release();
        Room::AdvanceHelp();
    }
}

void Level058Box::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Release();
}

void Level058Box::Release() {
    const engine::Vec3 now = _transform->localPosition();
    // Measured on the crate, not on the finger, so a press that leaves the crate where it was
    // counts as a tap.
    const float moved = std::hypot(now.x - _initialPosition.x, now.y - _initialPosition.y);
    if (moved > TAP_SLACK) return;
    // While help is shown, a tap opens nothing until the crate has been slid to its left end,
    // which clears _canDrag.
    if (Level058HelpVisible() && _canDrag) return;
    // Open once: a tap on the opened crate would otherwise shut it to the finger for good.
    if (_boxOpened) return;
    SetTakesTouches(false);
    Room::SetActive(Room::Required(*this, openedSprite, "openedSprite"), true);
    Room::SetActive(Room::Required(*this, iso, "iso"), true);
    Room::AdvanceHelp();
    _canDrag = true;
    _boxOpened = true;
}
