/*
 * Moves one dart between hand, flight and target. Hit places it left of the aim point, parents it
 * to the target and tweens it in; on landing it becomes stuck, its collider goes on and the target
 * shakes, with the callback run after the shake. A tap undoes the stuck state and hands the dart
 * to the minigame, which can throw it again.
 */
#include "game/Levels/Level059/Level059Dart.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level059/Level059Minigame.h"

KH_REGISTER(Level059Dart) {
    type.Field("minigame", &Level059Dart::minigame);
    type.Field("hitInTheTarget", &Level059Dart::hitInTheTarget);
    type.Field("_stuck", &Level059Dart::_stuck);
}

void Level059Dart::Hit(engine::Vec3 targetPosition, engine::Transform* target,
                       std::function<void()> onHit) {
    engine::Transform* t = transform();
    t->SetPosition({targetPosition.x - RUN_UP, targetPosition.y, targetPosition.z});
    // As a child of the target, the dart shakes with it and stays in place on it when the target
    // is moved.
    if (target) t->SetParent(target);
    engine::Ref<engine::Transform> board(target);
    engine::Ref<Level059Dart> self(this);
    engine::tween::Move(t, targetPosition, FLIGHT_TIME).OnComplete([self, board, onHit] {
        if (!self) return;
        // Only a dart that has landed can be picked off again.
        self->_stuck = true;
        if (auto* collider = self->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
        Room::PlaySound("Hit");
        engine::Transform* shaken = board.get();
        if (!shaken) {
            if (onHit) onHit();
            return;
        }
        // A shake still running from the dart before ends first, back where it started, so
        // quick throws cannot walk the target off its place.
        engine::KillTweens(shaken, true);
        engine::tween::ShakePosition(shaken, SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO,
                                     SHAKE_RANDOMNESS)
            .OnComplete([onHit] {
                if (onHit) onHit();
            });
    });
}

void Level059Dart::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!_stuck) return;
    // Cleared before the dart is handed back, so a second tap cannot list it twice among the
    // available darts.
    _stuck = false;
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (Level059Minigame* board = Room::Required(*this, minigame, "minigame"))
        board->ReturnDart(this);
}
