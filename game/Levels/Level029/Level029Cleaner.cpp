/*
 * Drives the machine frame by frame and answers taps in two stages. Update asks StopsAt whether
 * the place reached so far calls for a halt, then turns tilt or keys into a step with Steering and
 * Moved. Once `blocked` is set, Update does nothing until the fetching tap clears it; that tap
 * also sets keyPicked, which shifts the stop from the left end to 1.5 units out. The dropping tap
 * leaves `blocked` as it is and slides the machine to the right end with a tween.
 */
#include "game/Levels/Level029/Level029Cleaner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Core/TunedRate.h"

KH_REGISTER(Level029Cleaner) {
    type.Field("key", &Level029Cleaner::key);
    type.Field("keyInHole", &Level029Cleaner::keyInHole);
    type.Field("keyPicked", &Level029Cleaner::keyPicked);
    type.Field("blocked", &Level029Cleaner::blocked);
    type.Field("defaultSpeed", &Level029Cleaner::defaultSpeed);
    type.Field("moveSpeed", &Level029Cleaner::moveSpeed);
    type.Field("bounceLeft", &Level029Cleaner::bounceLeft);
    type.Field("bounceRight", &Level029Cleaner::bounceRight);
}

float Level029Cleaner::Steering(float accelerationX, bool keyLeft, bool keyRight, float speed,
                                float deltaTime) {
    // Left is tested first, so it wins when both sides apply; a tilt of exactly 0.8 steers neither
    // way.
    if (accelerationX < -TILT || keyLeft) return -speed * deltaTime;
    if (accelerationX > TILT || keyRight) return speed * deltaTime;
    return 0;
}

bool Level029Cleaner::StopsAt(float x, float left, bool picked, bool dropped) {
    if (!picked) return x <= left;
    return !dropped && x - left >= DROP_DISTANCE;
}

float Level029Cleaner::Moved(float x, float step, float deltaTime, float left, float right) {
    // The limit grows with the frame's length so that it stands for one speed: 0.01 at 60 Hz and
    // 0.02 at 30 Hz are both 0.6 units a second.
    if (std::fabs(step) <= MIN_STEP * TunedRate::Frames(deltaTime)) return x;
    return std::clamp(x + step, left, right);
}

bool Level029Cleaner::KeyDropped() const {
    const engine::GameObject* dropped = key.get();
    // Either sign is enough: the flag still holds when the key is hidden again, and an active key
    // counts even if the flag was not set.
    return _keyDropped || (dropped && dropped->activeSelf());
}

void Level029Cleaner::OnEnable() {
    if (engine::AudioSource* source = Room::PlaySound("Cleaner")) {
        source->SetLoop(true);
        source->SetVolume(1);
        _cleanerSoundSource = source;
    }
}

void Level029Cleaner::OnDisable() {
    // The pool's source goes back silent when the cleaner stops or the room is left.
    if (engine::AudioSource* source = _cleanerSoundSource.get()) {
        source->Stop();
        source->SetLoop(false);
    }
    _cleanerSoundSource = nullptr;
}

void Level029Cleaner::Update() {
    if (blocked) return;
    moveSpeed = 0;
    // The place reached in earlier frames: this frame still moves, later ones do not.
    if (StopsAt(transform()->localPosition().x, bounceLeft, keyPicked, KeyDropped())) {
        // Reached once for each stop, because the flag set next makes later frames return at the
        // top.
        Room::AdvanceHelp();
        blocked = true;
    }
    const auto& input = scene().System<engine::Input>();
    const float dt = scene().time().deltaTime();
    moveSpeed = Steering(input.acceleration().x, input.GetKey(engine::KeyCode::A),
                         input.GetKey(engine::KeyCode::D), defaultSpeed, dt);
    engine::Vec3 p = transform()->position();
    const float x = Moved(p.x, moveSpeed, dt, bounceLeft, bounceRight);
    if (x == p.x) return;
    p.x = x;
    transform()->SetPosition(p);
}

void Level029Cleaner::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!enabled()) return;  // not started yet
    const float fromLeft = transform()->localPosition().x - bounceLeft;
    // The reach is wider than the stopping place, so a tap within 0.2 units of the left end
    // fetches the key even before the cleaner has halted.
    if (!keyPicked && fromLeft <= FETCH_REACH) {
        keyPicked = true;
        Room::SetActive(keyInHole.get(), false);
        Room::PlaySound("WindShort");
        blocked = false;
        Room::AdvanceHelp();
        return;
    }
    engine::GameObject* dropped = key.get();
    if (!keyPicked || fromLeft < DROP_DISTANCE || !dropped || KeyDropped()) return;
    _keyDropped = true;
    dropped->transform()->SetPosition(transform()->position() + DROP_OFFSET);
    dropped->SetActive(true);
    Room::PlaySound("DropKey");
    engine::tween::LocalMoveX(transform(), bounceRight, DRIVE_OFF_TIME)
        .SetEase(engine::Ease::InExpo);
    Room::AdvanceHelp(DROP_HELP_DELAY);
    // Muted but still held, so that OnDisable can stop the source and clear its loop.
    if (engine::AudioSource* source = _cleanerSoundSource.get()) source->SetVolume(0);
}
