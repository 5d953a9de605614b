/*
 * Wobbles a top until a long enough drag spins it once through its pictures. OnAwake starts the
 * wobble, and OnPointerDown stores the press point from which OnDrag measures the flick. _active
 * gates both drags and clicks; OnDrag clears it before starting the Spin routine, and nothing here
 * sets it again afterwards.
 */
#include "game/Levels/Level081/Level081Toy.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level081Toy) {
    type.Field("targetEntity", &Level081Toy::targetEntity);
    type.Field("frames", &Level081Toy::frames);
    type.Field("_currentSpriteIndex", &Level081Toy::_currentSpriteIndex);
    type.Field("_tapPosition", &Level081Toy::_tapPosition);
    type.Field("_active", &Level081Toy::_active);
}

void Level081Toy::OnAwake() {
    _active = true;
    engine::GameObject* first = frames.empty() ? nullptr : frames.front().get();
    if (!first) return;
    engine::Transform* picture = first->transform();
    engine::Sequence wobble(scene());
    wobble
        .Append(engine::tween::LocalRotate(picture, {0, WOBBLE_ANGLE, 0}, WOBBLE_TIME)
                    .SetEase(engine::Ease::Linear))
        .Append(engine::tween::LocalRotate(picture, {0, 0, 0}, WOBBLE_TIME)
                    .SetEase(engine::Ease::Linear));
    // One round takes two seconds, out to 20 degrees and back. As it has no end of its own, the
    // handle is kept for OnDestroy to kill.
    wobble.SetLoops(-1);
    wobble.SetTarget(picture);
    _rotateSequence = wobble;
}

void Level081Toy::OnDestroy() {
    _rotateSequence.Kill();
}

engine::Vec2 Level081Toy::PointerInWorld(const engine::PointerEventData& eventData) {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return {};
    const engine::Vec3 at =
        camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    return {at.x, at.y};
}

void Level081Toy::OnPointerDown(engine::PointerEventData& eventData) {
    _tapPosition = PointerInWorld(eventData);
}

void Level081Toy::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // The test for an unset targetEntity matters: a null selection would otherwise compare equal
    // to it and set off the jolt.
    if (!_active || !targetEntity || Room::SelectedItem() != targetEntity.get()) return;
    Room::PlaySound("Hit");
    engine::tween::PunchRotation(_transform, JOLT, JOLT_TIME, JOLT_VIBRATO, 1);
}

void Level081Toy::OnDrag(engine::PointerEventData& eventData) {
    if (!_active) return;
    const engine::Vec2 at = PointerInWorld(eventData);
    const float dx = at.x - _tapPosition.x;
    const float dy = at.y - _tapPosition.y;
    // This is the straight distance from the press, not the length of the path: 0.9 across and 0.6
    // up is about 1.08 and spins, while 0.5 each way is about 0.71 and does nothing yet.
    if (std::sqrt(dx * dx + dy * dy) < FLICK_DISTANCE) return;
    // A jolt still running ends at rest, so the spin starts from the top standing straight.
    engine::KillTweens(gameObject(), true);
    _active = false;
    if (engine::Collider2D* collider = _collider2D.get()) collider->SetEnabled(false);
    _currentSpriteIndex = 0;
    StartRoutine(Spin());
    Room::PlaySound("Wind");
    Room::AdvanceHelp();
}

engine::Routine Level081Toy::Spin() {
    // Casting before subtracting makes an empty list give -1 instead of wrapping round. Both -1
    // and the 0 of a single picture end the loop at once; five pictures make four swaps, about 0.4
    // seconds.
    const int last = static_cast<int>(frames.size()) - 1;
    while (_currentSpriteIndex < last) {
        co_await engine::Seconds(FRAME_TIME);
        Room::SetActive(frames[static_cast<size_t>(_currentSpriteIndex)].get(), false);
        ++_currentSpriteIndex;
        Room::SetActive(frames[static_cast<size_t>(_currentSpriteIndex)].get(), true);
    }
}
