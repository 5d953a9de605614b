/*
 * Spins three rings by a power that builds while the button is held and drains after it. Each
 * Update steps the power, tests the rings if the button is up, and only then turns them, so the
 * test sees the angles left by the frame before. Success runs as a chain: Open straightens the
 * rings, the end of the inner ring's tween calls Split, and the end of the last half's slide opens
 * the room.
 */
#include "game/Levels/Level036/Level036Controller.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Core/TunedRate.h"
#include "game/Help/HelpManager.h"
#include "game/Levels/Level036/Level036Button.h"

KH_REGISTER(Level036Controller) {
    type.Field("power", &Level036Controller::power);
    type.Field("maxPower", &Level036Controller::maxPower);
    type.Field("active", &Level036Controller::active);
    type.Field("button", &Level036Controller::button);
    type.Field("circle00", &Level036Controller::circle00);
    type.Field("circle01", &Level036Controller::circle01);
    type.Field("circle02", &Level036Controller::circle02);
    type.Field("circle00Left", &Level036Controller::circle00Left);
    type.Field("circle00Right", &Level036Controller::circle00Right);
    type.Field("circle01Left", &Level036Controller::circle01Left);
    type.Field("circle01Right", &Level036Controller::circle01Right);
    type.Field("circle02Left", &Level036Controller::circle02Left);
    type.Field("circle02Right", &Level036Controller::circle02Right);
}

// The step is not clamped, so the result can pass either end by up to one frame and the next call
// brings it back. With maxPower 2 and frames of 0.1 s, 1.95 held gives 2.05, then 2; 0.05 let go
// gives -0.05, then 0.
float Level036Controller::NextPower(float power, bool held, float frameTime, float maxPower) {
    if (held) return power < maxPower ? power + frameTime : maxPower;
    return power > 0 ? power - frameTime : 0;
}

bool Level036Controller::Upright(float degrees) {
    // fmod keeps the sign of its input: -3 stays -3 and becomes 357, inside the upper limit, while
    // 725 becomes 5, just inside the lower one.
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0) angle += 360;
    return angle <= UPRIGHT_TOLERANCE || angle >= 360 - UPRIGHT_TOLERANCE;
}

void Level036Controller::Start() {
    if (engine::AudioSource* source = Room::PlaySound("DragHeavy")) {
        source->SetLoop(true);
        source->SetVolume(0);
        _dragSoundSource = source;
    }
}

void Level036Controller::OnDestroy() {
    // A looping source does not end by itself, so it is stopped before the reference is dropped.
    if (engine::AudioSource* source = _dragSoundSource.get()) source->Stop();
    _dragSoundSource = nullptr;
}

void Level036Controller::Update() {
    power = NextPower(power, active, scene().time().deltaTime(), maxPower);
    // Only a ring left to itself counts: the check runs on every frame the button is up.
    if (!active && Check()) return;

    if (engine::AudioSource* source = _dragSoundSource.get())
        source->SetVolume(maxPower > 0 ? power / maxPower : 0);

    const auto turn = [](engine::Transform* ring, float degrees) {
        if (!ring) return;
        ring->SetLocalEulerAngles({0, 0, ring->localEulerAngles().z + degrees});
    };
    // `power` is degrees a 60 Hz frame: other screens turn as far per second.
    const float degrees = power * TunedRate::Frames(scene().time().deltaTime());
    // At power 2 a 60 Hz frame turns the rings by 2, 1.5 and 1 degrees, so from 300, 315 and 330
    // they reach the top together.
    turn(circle00.get(), degrees);
    turn(circle01.get(), MIDDLE_SPEED * degrees);
    turn(circle02.get(), INNER_SPEED * degrees);

    // The walkthrough lets go of the button for the player at the right moment: the inner ring
    // a little before the top, the rings given enough power to coast round to it together.
    HelpManager* help = HelpManager::Instance();
    Level036Button* pushButton = button.get();
    if (help && help->HelpVisible() && circle02 &&
        circle02->localEulerAngles().z >= HELP_RELEASE_ANGLE && pushButton &&
        pushButton->enabled()) {
        // Release clears `active`, so the next frame drains this power instead of capping it at
        // maxPower. Disabling the button then keeps the branch from running again.
        power = HELP_POWER;
        Room::AdvanceHelp(0);
        pushButton->Release();
        pushButton->SetEnabled(false);
    }
}

bool Level036Controller::Check() {
    engine::Transform* rings[] = {circle00.get(), circle01.get(), circle02.get()};
    for (engine::Transform* ring : rings)
        if (!ring || !Upright(ring->eulerAngles().z)) return false;
    Open();
    return true;
}

void Level036Controller::Open() {
    // With no more Updates, nothing turns the rings against the tweens below or opens the room
    // twice.
    SetEnabled(false);
    // The rings stand still from here: the drag goes quiet with them.
    if (engine::AudioSource* source = _dragSoundSource.get()) source->SetVolume(0);
    Room::PlaySound("LiftDoors");
    const auto straighten = [](engine::Transform* ring) {
        if (ring) engine::tween::LocalRotate(ring, {0, 0, 0}, STRAIGHTEN_TIME);
    };
    straighten(circle00.get());
    straighten(circle01.get());
    engine::Ref<Level036Controller> self(this);
    if (engine::Transform* inner = circle02.get()) {
        engine::tween::LocalRotate(inner, {0, 0, 0}, STRAIGHTEN_TIME).OnComplete([self] {
            if (self) self->Split();
        });
    }
}

void Level036Controller::Split() {
    const auto slide = [](engine::Transform* half, float by) {
        if (!half) return engine::Tween{};
        return engine::tween::LocalMoveX(half, half->localPosition().x + by, SPLIT_TIME);
    };
    slide(circle00Left.get(), -SPLIT_DISTANCE);
    slide(circle01Left.get(), -SPLIT_DISTANCE);
    slide(circle02Left.get(), -SPLIT_DISTANCE);
    slide(circle00Right.get(), SPLIT_DISTANCE);
    slide(circle01Right.get(), SPLIT_DISTANCE);
    // A missing half yields an empty tween, which is not active, so the room opens at once instead
    // of waiting for a callback.
    if (engine::Tween last = slide(circle02Right.get(), SPLIT_DISTANCE); last.IsActive()) {
        last.OnComplete([] { Room::Open(); });
    } else {
        Room::Open();
    }
}
