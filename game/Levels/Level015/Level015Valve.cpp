/*
 * A press stores the finger's angle and the valve's rotation; each drag turns the valve from them
 * and adds the turn to the piano's height. The pull sound loops from Start to OnDestroy, and
 * dragging only changes its volume. Reaching the required height ends the interaction for good, as
 * nothing here enables the valve again.
 */
#include "game/Levels/Level015/Level015Valve.h"

#include <algorithm>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/CrankTurn.h"

KH_REGISTER(Level015Valve) {
    type.Field("tapPosition", &Level015Valve::tapPosition);
    type.Field("angle", &Level015Valve::angle);
    type.Field("tapAngle", &Level015Valve::tapAngle);
    type.Field("startAngle", &Level015Valve::startAngle);
    type.Field("shadow", &Level015Valve::shadow);
    type.Field("piano", &Level015Valve::piano);
    type.Field("pianoShadow", &Level015Valve::pianoShadow);
}

void Level015Valve::Start() {
    if (engine::AudioSource* source = Room::PlaySound("Pull")) {
        // The loop starts silent; if no source was given, the reference stays empty and the volume
        // calls do nothing.
        source->SetLoop(true);
        source->SetVolume(0);
        _pullSoundSource = engine::Ref<engine::AudioSource>(source);
    }
}

void Level015Valve::OnDestroy() {
    if (engine::AudioSource* source = _pullSoundSource.get()) source->Stop();
    _pullSoundSource.reset();
}

void Level015Valve::SetPullVolume(float volume) {
    if (engine::AudioSource* source = _pullSoundSource.get()) source->SetVolume(volume);
}

void Level015Valve::OnPointerDown(engine::PointerEventData& eventData) {
    tapAngle = CrankTurn::FingerAngle(*this, eventData.position, tapPosition);
    startAngle = engine::Mathf::Repeat360(transform()->localEulerAngles().z);
}

void Level015Valve::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    SetPullVolume(1);
}

void Level015Valve::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    SetPullVolume(0);
}

void Level015Valve::OnDrag(engine::PointerEventData& eventData) {
    angle = CrankTurn::FingerAngle(*this, eventData.position, tapPosition);
    engine::Transform* t = transform();
    const std::optional<float> turned = CrankTurn::Turn(*t, startAngle, angle, tapAngle);
    // The shadow copies the valve's rotation before the early return, so it follows even when
    // there is no turn to apply to the piano.
    if (engine::GameObject* s = shadow.get())
        s->transform()->SetLocalEulerAngles(t->localEulerAngles());
    if (!turned) return;

    engine::GameObject* lifted = Room::Required(*this, piano, "piano");
    if (!lifted) return;
    engine::Transform* p = lifted->transform();
    engine::Vec3 at = p->localPosition();
    // The turn is added to the present height: 10 degrees give 0.03 units. From the floor at -1.29
    // to 3.2 takes about 1497 degrees, a little over four full turns.
    float y = at.y + *turned * LIFT_PER_DEGREE;
    y = std::max(y, LOWEST);
    // The valve locks from 3.2, while the cap at 3.3 limits how far one large turn can overshoot.
    // The height is still written after Finish, so the door reads the final value.
    if (y >= HIGH_ENOUGH) {
        y = std::min(y, HIGHEST);
        Finish();
    }
    at.y = y;
    p->SetLocalPosition(at);
    // Fully opaque up to y 0.05, half at 0.55 and gone from 1.05.
    if (engine::SpriteRenderer* floorShadow = pianoShadow.get())
        floorShadow->color = engine::Color{1, 1, 1, std::clamp(1.05f - y, 0.0f, 1.0f)};
}

void Level015Valve::Finish() {
    Room::AdvanceHelp();
    SetEnabled(false);
    // Muted here as well, so silence does not depend on a drag end reaching the disabled valve.
    SetPullVolume(0);
}
