/*
 * Keeps one drive value for whichever hand is selected and turns that hand by it. Rotate sets the
 * drive to 1; Update takes the loss off, turns the hand by what is left and, once the drive is 0,
 * has the hands compared a single time. SelectNext works only at drive 0. When all hands are in
 * place, Leave sets _solved, which turns away further calls of Rotate and SelectNext, and the door
 * opens after the clock face has flown up.
 */
#include "game/Levels/Level092/Level092Controller.h"

#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Core/TunedRate.h"

KH_REGISTER(Level092Controller) {
    type.Field("_circle", &Level092Controller::_circle);
    type.Field("_arrows", &Level092Controller::_arrows);
    type.Field("_selectionMarks", &Level092Controller::_selectionMarks);
    type.Field("_speed", &Level092Controller::_speed);
    type.Field("_requiredAngles", &Level092Controller::_requiredAngles);
    type.Field("_velocityMultiplier", &Level092Controller::_velocityMultiplier);
    type.Field("_arrowIndex", &Level092Controller::_arrowIndex);
    type.Field("_checked", &Level092Controller::_checked);
    type.Field("_buttonsColliders", &Level092Controller::_buttonsColliders);
    type.Field("_solved", &Level092Controller::_solved);
    type.Method("Rotate", &Level092Controller::Rotate);
}

bool Level092Controller::Within(float angle, float required, float tolerance) {
    // The signed difference wrapped into -180..180: 355° is 25° off 20°, not 335°.
    float off = std::fmod(angle - required, 360.0f);
    // fmod keeps the sign of its first argument, so the difference lies strictly between -360 and
    // 360 and one correction is enough. For 355 against 20 it is 335, which becomes -25 and passes
    // a tolerance of 25, the edge included.
    if (off > 180) off -= 360;
    if (off < -180) off += 360;
    return std::fabs(off) <= tolerance;
}

void Level092Controller::Start() {
    ShowSelection();
}

engine::Transform* Level092Controller::SelectedArrow() const {
    // Null stands for an index out of range as well as for a missing hand, so callers have to test
    // the result.
    if (_arrowIndex < 0 || _arrowIndex >= static_cast<int>(_arrows.size())) return nullptr;
    return _arrows[static_cast<size_t>(_arrowIndex)].get();
}

void Level092Controller::ShowSelection() {
    for (size_t i = 0; i < _selectionMarks.size(); ++i)
        Room::SetActive(_selectionMarks[i].get(), static_cast<int>(i) == _arrowIndex);
}

void Level092Controller::Rotate() {
    if (_solved) return;
    // A twitch of a newly selected hand would put it back where it was when it ends.
    if (engine::Transform* arrow = SelectedArrow()) engine::KillTweens(arrow, true);
    _velocityMultiplier = 1;
    // Arms the comparison again: the hands are checked once more when this push has run out.
    _checked = false;
}

void Level092Controller::SelectNext() {
    // The drive belongs to the selection, not to a hand. A change while it is above 0 would hand
    // the rest of the coasting to the next hand.
    if (_solved || _velocityMultiplier != 0 || _arrows.empty()) return;
    _arrowIndex = (_arrowIndex + 1) % static_cast<int>(_arrows.size());
    ShowSelection();
    if (engine::Transform* arrow = SelectedArrow()) {
        engine::KillTweens(arrow, true);
        engine::tween::PunchRotation(arrow, {0, 0, PUNCH_DEGREES}, PUNCH_TIME, PUNCH_VIBRATO, 1);
    }
    Room::AdvanceHelp(HELP_DELAY);
}

void Level092Controller::Turn(float degrees) {
    engine::Transform* arrow = SelectedArrow();
    if (!arrow) return;
    engine::Vec3 angles = arrow->localEulerAngles();
    angles.z += degrees;
    arrow->SetLocalEulerAngles(angles);
}

void Level092Controller::Update() {
    // A hand with no speed in the list gets 0: it stays put while the drive still runs down.
    const float speed = _arrowIndex >= 0 && _arrowIndex < static_cast<int>(_speed.size())
                            ? _speed[static_cast<size_t>(_arrowIndex)]
                            : 0.0f;
    // The loss and the speeds are per 60 Hz frame: other screens coast as far in as long.
    const float frames = TunedRate::Frames(scene().time().deltaTime());
    // At 60 Hz frames is 1, so a push leaves 0.98 and then 0.96, and a hand with speed 5.1 turns
    // 4.998 and then 4.896 degrees. At 30 Hz frames is 2: one step to 0.96 turns it 0.96 * 5.1 * 2
    // = 9.792 degrees.
    const float drive = _velocityMultiplier - DRIVE_LOSS * frames;
    if (drive < 0) {
        _velocityMultiplier = 0;
    } else if (drive > 1) {
        // Rotate sets no more than 1 and the loss only lowers it, so this holds a larger value set
        // from elsewhere to the range.
        _velocityMultiplier = 1;
        Turn(speed * frames);
    } else {
        _velocityMultiplier = drive;
        if (drive > 0) Turn(drive * speed * frames);
    }
    // Float steps of 0.02 need not land on 0 exactly; the last one goes below and stops there.
    if (_velocityMultiplier == 0 && !_checked) {
        // Without this flag, hands at rest would be compared every frame, and a hand in place
        // would move the walkthrough on each time.
        _checked = true;
        Check();
    }
}

bool Level092Controller::Solved() const {
    // With no hands the loop would find nothing wrong and the clock would count as solved.
    if (_arrows.empty()) return false;
    for (size_t i = 0; i < _arrows.size(); ++i) {
        const engine::Transform* arrow = _arrows[i].get();
        // A hand without a row of its own can never be in place, so the clock stays unsolved.
        if (!arrow || i >= _requiredAngles.size()) return false;
        // x is the required angle and y the tolerance: {20, 25} accepts 355 through 0 to 45.
        const engine::Vec2 row = _requiredAngles[i];
        if (!Within(arrow->localEulerAngles().z, row.x, row.y)) return false;
    }
    return true;
}

void Level092Controller::Check() {
    if (_solved) return;
    if (Solved()) {
        Leave();
        return;
    }
    // The walkthrough shows one hand at a time: it moves on once the selected one is in place.
    if (const engine::Transform* arrow = SelectedArrow();
        arrow && _arrowIndex < static_cast<int>(_requiredAngles.size())) {
        const engine::Vec2 row = _requiredAngles[static_cast<size_t>(_arrowIndex)];
        if (Within(arrow->localEulerAngles().z, row.x, row.y)) Room::AdvanceHelp(HELP_DELAY);
    }
}

void Level092Controller::Leave() {
    // Set before the flight starts, so the hands can be neither driven nor switched while the face
    // is on its way up.
    _solved = true;
    for (const engine::Ref<engine::Collider2D>& ref : _buttonsColliders)
        if (engine::Collider2D* collider = ref.get()) collider->SetEnabled(false);
    Room::PlaySound("Spell");
    Room::AdvanceHelp();
    engine::Transform* circle = Room::Required(*this, _circle, "_circle");
    if (!circle) return;
    engine::tween::LocalMoveY(circle, LEAVE_HEIGHT, LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([] {
            Room::PlaySound("Success");
            Room::Open();
        });
}
