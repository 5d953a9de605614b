#include "game/Levels/Level015/Level015Valve.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"

KH_REGISTER(Level015Valve) {
    type.Field("tapPosition", &Level015Valve::tapPosition);
    type.Field("angle", &Level015Valve::angle);
    type.Field("tapAngle", &Level015Valve::tapAngle);
    type.Field("startAngle", &Level015Valve::startAngle);
    type.Field("shadow", &Level015Valve::shadow);
    type.Field("piano", &Level015Valve::piano);
    type.Field("pianoShadow", &Level015Valve::pianoShadow);
}

float Level015Valve::Repeat360(float degrees) {
    const float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360 : r;
}

void Level015Valve::Start() {
    if (engine::AudioSource* source = Room::PlaySound("Pull")) {
        source->SetLoop(true);
        source->SetVolume(0);
        _pullSoundSource = engine::Ref<engine::AudioSource>(source);
    }
}

void Level015Valve::OnDestroy() {
    if (engine::AudioSource* source = _pullSoundSource.get()) source->Stop();
    _pullSoundSource.reset();
}

float Level015Valve::FingerAngle(engine::Vec2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return 0;
    const engine::Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const engine::Vec3 centre = transform()->position();
    tapPosition = {world.x - centre.x, world.y - centre.y, 0};
    constexpr float DEGREES = 180.0f / 3.14159265358979f;
    return std::atan2(tapPosition.y, tapPosition.x) * DEGREES + 180;
}

void Level015Valve::SetPullVolume(float volume) {
    if (engine::AudioSource* source = _pullSoundSource.get()) source->SetVolume(volume);
}

void Level015Valve::OnPointerDown(engine::PointerEventData& eventData) {
    tapAngle = FingerAngle(eventData.position);
    startAngle = Repeat360(transform()->localEulerAngles().z);
}

void Level015Valve::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    SetPullVolume(1);
}

void Level015Valve::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    SetPullVolume(0);
}

void Level015Valve::OnDrag(engine::PointerEventData& eventData) {
    angle = FingerAngle(eventData.position);
    engine::Transform* t = transform();
    const float before = Repeat360(t->localEulerAngles().z);
    const engine::Vec3 turned{0, 0, startAngle + angle - tapAngle};
    t->SetLocalEulerAngles(turned);
    if (engine::GameObject* s = shadow.get()) s->transform()->SetLocalEulerAngles(turned);
    const float after = Repeat360(t->localEulerAngles().z);
    if (std::abs(before - after) >= WRAP) return;

    engine::GameObject* lifted = Room::Required(*this, piano, "piano");
    if (!lifted) return;
    engine::Transform* p = lifted->transform();
    engine::Vec3 at = p->localPosition();
    float y = at.y + (before - after) * -LIFT_PER_DEGREE;
    y = std::max(y, LOWEST);
    if (y >= HIGH_ENOUGH) {
        y = std::min(y, HIGHEST);
        Finish();
    }
    at.y = y;
    p->SetLocalPosition(at);
    if (engine::SpriteRenderer* floorShadow = pianoShadow.get())
        floorShadow->color = engine::Color{1, 1, 1, std::clamp(1.05f - y, 0.0f, 1.0f)};
}

void Level015Valve::Finish() {
    Room::AdvanceHelp();
    SetEnabled(false);
    SetPullVolume(0);
}
