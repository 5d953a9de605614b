/*
 * Slides the hatch up and down once its handle is on. OnPointerDown stores the press and the
 * hatch's place, and OnDrag works from those two, so a press has to come before a drag. The fitted
 * handle's active state is what permits sliding, and OnBeginDrag sets the flag that lets
 * OnPointerUp finish the lift while help is visible.
 */
#include "game/Levels/Level037/Level037MiniDoor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Help/HelpManager.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level037MiniDoor) {
    type.Field("handle", &Level037MiniDoor::handle);
    type.Field("handleOnDoor", &Level037MiniDoor::handleOnDoor);
    type.Field("tapPosition", &Level037MiniDoor::tapPosition);
    type.Field("defaultPosition", &Level037MiniDoor::defaultPosition);
    type.Field("tmpPosition", &Level037MiniDoor::tmpPosition);
    type.Field("bottomBounce", &Level037MiniDoor::bottomBounce);
    type.Field("_targetMoved", &Level037MiniDoor::_targetMoved);
}

engine::Vec3 Level037MiniDoor::WorldPoint(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return {};
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
}

bool Level037MiniDoor::HandleOnDoor() const {
    const engine::GameObject* fitted = handleOnDoor.get();
    return fitted && fitted->activeSelf();
}

void Level037MiniDoor::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Entity* item = Room::SelectedItem();
    // An empty selection is refused first, because it would otherwise match an unset `handle`.
    if (!item || item != handle.get() || HandleOnDoor()) return;
    engine::GameObject* fitted = Room::Required(*this, handleOnDoor, "handleOnDoor");
    // Checked before Use, so the item is not spent when there is no fitted handle to show.
    if (!fitted) return;
    item->Use();
    fitted->SetActive(true);
    Room::AdvanceHelp();
}

void Level037MiniDoor::OnPointerDown(engine::PointerEventData& eventData) {
    tapPosition = WorldPoint(eventData.position);
    defaultPosition = transform()->localPosition();
}

void Level037MiniDoor::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    if (!HandleOnDoor()) return;
    Room::PlaySound("Wind");
    _targetMoved = true;
}

void Level037MiniDoor::OnDrag(engine::PointerEventData& eventData) {
    if (!HandleOnDoor()) return;
    const engine::Vec3 finger = WorldPoint(eventData.position);
    // Moving by the finger's offset keeps the hatch from jumping to the finger. With bottomBounce
    // 0, a hatch at 1 pressed at 3 goes to 1.5 when dragged to 3.5; dragged to 1 it would come to
    // -1, so it stops at 0.
    tmpPosition = {defaultPosition.x,
                   std::max(bottomBounce, defaultPosition.y + (finger.y - tapPosition.y)),
                   defaultPosition.z};
    transform()->SetLocalPosition(tmpPosition);
}

void Level037MiniDoor::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    HelpManager* help = HelpManager::Instance();
    if (!help || !help->HelpVisible() || !_targetMoved) return;
    // Once: the walkthrough moves on a single time however often the hatch is slid afterwards.
    _targetMoved = false;
    engine::tween::LocalMoveY(transform(), bottomBounce + HELP_LIFT, HELP_LIFT_TIME);
    Room::AdvanceHelp();
}
