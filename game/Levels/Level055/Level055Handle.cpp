/*
 * Turns a finger's movement round the crank into shutter height. A press stores the finger's angle
 * and the crank's own rotation; each drag step hands both to CrankTurn::Turn and adds the degrees
 * it gives back to the shutter's current height. The pull sound loops from Start until OnDestroy,
 * and in between only its volume changes.
 */
#include "game/Levels/Level055/Level055Handle.h"

#include <algorithm>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Interaction/CrankTurn.h"

KH_REGISTER(Level055Handle) {
    type.Field("tapPosition", &Level055Handle::tapPosition);
    type.Field("angle", &Level055Handle::angle);
    type.Field("tapAngle", &Level055Handle::tapAngle);
    type.Field("startAngle", &Level055Handle::startAngle);
    type.Field("rollet", &Level055Handle::rollet);
    type.Field("doorCollider", &Level055Handle::doorCollider);
}

float Level055Handle::NextHeight(float height, float degrees) {
    // From 1.0, 100 degrees gives 1.0 + 0.003 * 100 = 1.3; from 0.3, -90 degrees gives 0.03, which
    // the clamp raises to LOWEST.
    return std::clamp(height + LIFT_PER_DEGREE * degrees, LOWEST, HIGHEST);
}

void Level055Handle::Start() {
    if (engine::AudioSource* source = Room::PlaySound("Pull")) {
        source->SetLoop(true);
        source->SetVolume(0);
        _pullSoundSource = engine::Ref<engine::AudioSource>(source);
    }
}

void Level055Handle::OnDestroy() {
    if (engine::AudioSource* source = _pullSoundSource.get()) source->Stop();
    _pullSoundSource.reset();
}

void Level055Handle::SetPullVolume(float volume) {
    if (engine::AudioSource* source = _pullSoundSource.get()) source->SetVolume(volume);
}

void Level055Handle::OnPointerDown(engine::PointerEventData& eventData) {
    tapAngle = CrankTurn::FingerAngle(*this, eventData.position, tapPosition);
    startAngle = engine::Mathf::Repeat360(transform()->localEulerAngles().z);
}

void Level055Handle::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    SetPullVolume(1);
}

void Level055Handle::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    SetPullVolume(0);
}

void Level055Handle::OnDrag(engine::PointerEventData& eventData) {
    angle = CrankTurn::FingerAngle(*this, eventData.position, tapPosition);
    const std::optional<float> turned = CrankTurn::Turn(*transform(), startAngle, angle, tapAngle);
    // No turn for this step: shutter, door and walkthrough stay as they are.
    if (!turned) return;

    engine::GameObject* shutter = Room::Required(*this, rollet, "rollet");
    if (!shutter) return;
    engine::Transform* s = shutter->transform();
    engine::Vec3 at = s->localPosition();
    at.y = NextHeight(at.y, *turned);
    // Judged on the clamped height and strictly above CLEAR, so a shutter at exactly 3.8 still
    // blocks the door.
    const bool clear = Clear(at.y);
    s->SetLocalPosition(at);
    if (engine::BoxCollider2D* door = doorCollider.get()) door->SetEnabled(clear);
    if (!clear) return;
    // Clear of the door: the shutter rolls the rest of the way up and the crank locks.
    engine::tween::LocalMoveY(s, HIGHEST, ROLL_UP_TIME);
    SetEnabled(false);
    // The finger may still be down when the crank locks, so the sound is muted here without
    // waiting for OnEndDrag.
    SetPullVolume(0);
    Room::AdvanceHelp();
}
