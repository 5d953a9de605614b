/*
 * Runs the aiming and throwing and decides when the game is won. A press shows the sight and
 * stores the finger's point, Update places the sight there with a vertical swing, and the release
 * throws a dart from _availableDarts at a target under the sight. ReturnDart refills that list
 * when a stuck dart is tapped. Check runs after a throw's shake; once the whole set of darts
 * carries the hit mark, it turns off the collider and moves one target to a new height.
 */
#include "game/Levels/Level059/Level059Minigame.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level059/Level059Dart.h"

KH_REGISTER(Level059Minigame) {
    type.Field("crosshair", &Level059Minigame::crosshair);
    type.Field("targets", &Level059Minigame::targets);
    type.Field("darts", &Level059Minigame::darts);
    type.Field("dartsIcons", &Level059Minigame::dartsIcons);
    type.Field("_fingerPosition", &Level059Minigame::_fingerPosition);
    type.Field("_availableDarts", &Level059Minigame::_availableDarts);
    type.Field("_time", &Level059Minigame::_time);
}

void Level059Minigame::Start() {
    _time = -std::numbers::pi_v<float>;
    _camera = engine::Camera::main(scene());
    for (const engine::Ref<Level059Dart>& dart : darts)
        if (Level059Dart* held = dart.get()) ReturnDart(held);
}

engine::Vec3 Level059Minigame::WorldPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = _camera.get();
    if (!camera) return {};
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

// At phase 0 the sight is SIGHT_LIFT above the finger; at pi/2 the full SIGHT_SWING is added, and
// at -pi/2 it is taken away.
engine::Vec3 Level059Minigame::SightPosition(engine::Vec3 fingerLocal, float phase) {
    return {fingerLocal.x, fingerLocal.y + SIGHT_LIFT + std::sin(phase) * SIGHT_SWING, SIGHT_DEPTH};
}

float Level059Minigame::NextPhase(float phase, float deltaTime) {
    constexpr float PI = std::numbers::pi_v<float>;
    phase += deltaTime * SIGHT_SPEED;
    // The sine is 0 at both pi and -pi, so the swing carries on without a jump.
    if (phase >= PI) phase = -PI;
    return phase;
}

bool Level059Minigame::IsBullsEye(const engine::CircleCollider2D& target, engine::Vec3 point) {
    const engine::Vec3 at = target.transform()->position();
    const float dx = point.x - (at.x + target.offset.x);
    const float dy = point.y - (at.y + target.offset.y);
    return std::hypot(dx, dy) <= BULL_RADIUS;
}

void Level059Minigame::Update() {
    engine::GameObject* sight = crosshair.get();
    if (!sight || !sight->activeSelf()) return;
    engine::Transform* t = sight->transform();
    const engine::Transform* parent = t->parent();
    // The finger's point is kept in world space, but the sight is placed by local position, so the
    // point is first converted into the space of the sight's parent.
    const engine::Vec3 finger =
        parent ? parent->InverseTransformPoint(_fingerPosition) : _fingerPosition;
    t->SetLocalPosition(SightPosition(finger, _time));
    _time = NextPhase(_time, scene().time().deltaTime());
}

void Level059Minigame::OnPointerDown(engine::PointerEventData& eventData) {
    Room::SetActive(Room::Required(*this, crosshair, "crosshair"), true);
    _fingerPosition = WorldPoint(eventData);
}

void Level059Minigame::OnDrag(engine::PointerEventData& eventData) {
    _fingerPosition = WorldPoint(eventData);
}

void Level059Minigame::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (_availableDarts.empty()) return;
    engine::GameObject* sight = crosshair.get();
    if (!sight) return;
    sight->SetActive(false);
    // The throw goes where the sight was last placed, swing included, not to the finger's own
    // point, so the moment of release matters.
    const engine::Vec3 aim = sight->transform()->position();
    engine::Ref<Level059Minigame> self(this);
    for (const engine::Ref<engine::CircleCollider2D>& ref : targets) {
        engine::CircleCollider2D* target = ref.get();
        if (!target || !target->OverlapPoint(aim.xy())) continue;
        // Overlapping targets can each take a dart from one release, so the list is tested again
        // before back(), which must not be called on an empty vector.
        if (_availableDarts.empty()) break;
        Level059Dart* dart = _availableDarts.back().get();
        _availableDarts.pop_back();
        if (!dart) continue;
        dart->hitInTheTarget = IsBullsEye(*target, aim);
        dart->Hit({aim.x, aim.y, DART_DEPTH}, target->transform(), [self] {
            if (self) self->Check();
        });
        RefreshIcons();
    }
}

void Level059Minigame::ReturnDart(Level059Dart* dart) {
    if (!dart) return;
    dart->transform()->SetPosition(Level059Dart::AWAY_POSITION);
    _availableDarts.emplace_back(dart);
    RefreshIcons();
}

void Level059Minigame::RefreshIcons() {
    // With three icons and two darts in hand, icons 0 and 1 are on and icon 2 is off.
    for (size_t i = 0; i < dartsIcons.size(); ++i)
        Room::SetActive(dartsIcons[i].get(), i < _availableDarts.size());
}

void Level059Minigame::Check() {
    if (_solved || darts.empty()) return;
    // One dart without a mark ends the check. A mark is replaced only by that dart's next throw,
    // so a dart back in the hand still counts with its last result.
    for (const engine::Ref<Level059Dart>& dart : darts)
        if (!dart || !dart->hitInTheTarget) return;
    _solved = true;
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (targets.size() <= static_cast<size_t>(SLIDING_TARGET)) return;
    engine::CircleCollider2D* sliding = targets[SLIDING_TARGET].get();
    if (!sliding) return;
    engine::Transform* t = sliding->transform();
    engine::Vec3 at = t->localPosition();
    at.z = SLIDE_DEPTH;
    t->SetLocalPosition(at);
    engine::tween::LocalMoveY(t, SLIDE_HEIGHT, SLIDE_TIME)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([] { Room::PlaySound("HitBox"); });
}
