/*
 * Each press steps the knob to the next stop, whose height comes from the lock, and the lock's
 * Check runs when the slide completes. The index is the block's real state; the knob only follows
 * it.
 */
#include "game/Levels/Level088/Level088Block.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level088/Level088Controller.h"

KH_REGISTER(Level088Block) {
    type.Field("_index", &Level088Block::_index);
    type.Field("_controller", &Level088Block::_controller);
    type.Field("_element", &Level088Block::_element);
}

void Level088Block::Start() {
    // The knob stands at its start stop whatever the template drew.
    const Level088Controller* lock = _controller.get();
    engine::GameObject* knob = _element.get();
    if (!lock || !knob) return;
    engine::Transform* at = knob->transform();
    const engine::Vec3 p = at->localPosition();
    // Only the height is set; x and depth stay as drawn.
    at->SetLocalPosition({p.x, lock->GetPositionByIndex(_index), p.z});
}

void Level088Block::TurnOff() {
    if (engine::Collider2D* collider = _collider2D.get()) collider->SetEnabled(false);
}

void Level088Block::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Level088Controller* lock = Room::Required(*this, _controller, "_controller");
    engine::GameObject* knob = Room::Required(*this, _element, "_element");
    if (!lock || !knob) return;
    Room::PlaySound("Pip");
    // The slide runs on the block's own object, so finishing it here also runs its check.
    engine::KillTweens(gameObject(), true);
    // The stops run 0, 1, 2, 3 and back to 0. The index changes at the press, after the old
    // slide's check has run, so that check still sees the stop the knob had reached, while
    // GetIndex gives the new one during the slide.
    _index = (_index + 1) % STOPS;
    engine::Ref<Level088Controller> check(lock);
    engine::tween::LocalMoveY(knob->transform(), lock->GetPositionByIndex(_index), SLIDE_TIME)
        .SetTarget(this)
        .OnComplete([check] {
            if (Level088Controller* l = check.get()) l->Check();
        });
}
