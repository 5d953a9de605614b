/*
 * Runs the round lock from the panel's arrival to the open door. Until it is solved, each frame
 * turns the body and the cover by speed times frame time. Check reads the ring from one block
 * after another, and the first reading that matches sets _completed, which ends the turning in
 * Update and turns later checks away. The start it found goes to Opening, which paces the lamp,
 * the alignment and the slide with timed waits, not with tween callbacks.
 */
#include "game/Levels/Level088/Level088Controller.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level088/Level088Block.h"

KH_REGISTER(Level088Controller) {
    type.Field("_blockPositions", &Level088Controller::_blockPositions);
    type.Field("_validCombination", &Level088Controller::_validCombination);
    type.Field("_blocks", &Level088Controller::_blocks);
    type.Field("_bodyTransform", &Level088Controller::_bodyTransform);
    type.Field("_coverTransform", &Level088Controller::_coverTransform);
    type.Field("_buttonRenderer", &Level088Controller::_buttonRenderer);
    type.Field("_buttonOn", &Level088Controller::_buttonOn);
    type.Field("_buttonCollider", &Level088Controller::_buttonCollider);
    type.Field("_currentCombination", &Level088Controller::_currentCombination);
    type.Field("_completed", &Level088Controller::_completed);
    type.Method("Show", &Level088Controller::Show);
}

namespace {
// Keeps the angle from 0 up to 360. fmod keeps the sign of its input, so a backward turn needs the
// extra step: from 1 degree, a quarter second at COVER_SPEED gives 1 - 2 = -1, stored as 359.
void Level088Turn(engine::GameObject* object, float degrees) {
    if (!object) return;
    engine::Transform* at = object->transform();
    const engine::Vec3 angles = at->localEulerAngles();
    float z = std::fmod(angles.z + degrees, 360.0f);
    if (z < 0) z += 360;
    at->SetLocalEulerAngles({angles.x, angles.y, z});
}
}  // namespace

void Level088Controller::Show() {
    Room::PlaySound("Wind");
    // The tap target goes off before the slide, and nothing in this class turns it on again.
    if (engine::Collider2D* button = _buttonCollider.get()) button->SetEnabled(false);
    gameObject()->SetActive(true);
    engine::tween::LocalMoveX(transform(), 0, SLIDE_TIME).SetEase(engine::Ease::OutBack);
}

void Level088Controller::Update() {
    if (_completed) return;
    const float dt = scene().time().deltaTime();
    Level088Turn(_bodyTransform.get(), BODY_SPEED * dt);
    Level088Turn(_coverTransform.get(), COVER_SPEED * dt);
}

float Level088Controller::GetPositionByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_blockPositions.size())) return 0;
    return _blockPositions[static_cast<size_t>(index)];
}

// Reads the ring once round from startIndex, which must not be negative. Stops {1, 2, 3, 0} read
// from 2 give {3, 0, 1, 2}. An empty slot reads as -1, and with no blocks the loop never reaches
// the modulo.
void Level088Controller::BuildIndexesArray(int startIndex) {
    const size_t n = _blocks.size();
    _currentCombination.assign(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const Level088Block* block = _blocks[(static_cast<size_t>(startIndex) + i) % n].get();
        _currentCombination[i] = block ? block->GetIndex() : -1;
    }
}

bool Level088Controller::CompareArrays(const std::vector<int32_t>& a,
                                       const std::vector<int32_t>& b) {
    // Vector equality compares lengths too, so a combination longer or shorter than the ring never
    // matches.
    return a == b;
}

void Level088Controller::Check() {
    // Two slides that end after the lock has opened find it open still: it opens once.
    if (_completed) return;
    const int n = static_cast<int>(_blocks.size());
    // Starts are tried upwards, so when several match, as with {2, 2, 2, 2}, the lowest wins and
    // sets the cover's final angle.
    for (int start = 0; start < n; ++start) {
        BuildIndexesArray(start);
        if (!CompareArrays(_currentCombination, _validCombination)) continue;
        Room::PlaySound("Success");
        for (const engine::Ref<Level088Block>& ref : _blocks)
            if (Level088Block* block = ref.get()) block->TurnOff();
        _completed = true;
        StartRoutine(Opening(start));
        return;
    }
}

engine::Routine Level088Controller::Opening(int startIndex) {
    if (engine::SpriteRenderer* lamp = _buttonRenderer.get(); lamp && _buttonOn)
        lamp->sprite = _buttonOn;
    co_await engine::Seconds(BUTTON_WAIT);

    Room::PlaySound("DragMetal");
    // Update has stopped turning both parts by now, so it does not work against these two tweens.
    if (engine::GameObject* body = _bodyTransform.get())
        engine::tween::LocalRotate(body->transform(), {0, 0, 0}, ALIGN_TIME,
                                   engine::tween::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::InBack);
    if (engine::GameObject* cover = _coverTransform.get())
        engine::tween::LocalRotate(cover->transform(),
                                   {0, 0, COVER_STEP * static_cast<float>(startIndex)}, ALIGN_TIME)
            .SetEase(engine::Ease::InBack);
    // The wait is one second longer than the turn, so the aligned lock stands still for a moment
    // before it leaves.
    co_await engine::Seconds(ALIGN_WAIT);

    Room::PlaySound("Wind");
    engine::tween::LocalMoveX(transform(), HIDDEN_X, SLIDE_TIME);
    co_await engine::Seconds(SLIDE_TIME);

    Room::Open();
    gameObject()->SetActive(false);
}
