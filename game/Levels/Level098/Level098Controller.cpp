/*
 * Runs a board on which a ball must go from zone A to zone B and back. `ZoneOf` turns an object's
 * name into a zone, and `EnterPoint` judges each zone entered against `_currentPoint`, the last
 * end reached. A wrong zone puts ball and handle back through `Reset`; the return to A ends the
 * game through `Complete`. Once `_completed` is set, showing, hiding and entering zones do
 * nothing.
 */
#include "game/Levels/Level098/Level098Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level098/Level098Pointer.h"

KH_REGISTER(Level098Controller) {
    type.Field("_currentPoint", &Level098Controller::_currentPoint);
    type.Field("_pointTransform", &Level098Controller::_pointTransform);
    type.Field("_pointerTransform", &Level098Controller::_pointerTransform);
    type.Field("_pointer", &Level098Controller::_pointer);
    type.Field("_initialPointPosition", &Level098Controller::_initialPointPosition);
    type.Field("_initialPointerPosition", &Level098Controller::_initialPointerPosition);
    type.Field("_completed", &Level098Controller::_completed);
    type.Method("Show", &Level098Controller::Show);
    type.Method("Hide", &Level098Controller::Hide);
}

// Matches part of the name, so extra text around it does no harm. "BluePoint" is not taken for
// "BPoint", as the letter before "Point" is an e.
std::optional<Level098Controller::Point> Level098Controller::ZoneOf(std::string_view name) {
    if (name.find("YellowPoint") != std::string_view::npos) return Point::Yellow;
    if (name.find("BluePoint") != std::string_view::npos) return Point::Blue;
    if (name.find("APoint") != std::string_view::npos) return Point::A;
    if (name.find("BPoint") != std::string_view::npos) return Point::B;
    return std::nullopt;
}

// Local positions, so the board's own slide does not change what `Reset` puts back.
void Level098Controller::Start() {
    if (engine::GameObject* ball = Room::Required(*this, _pointTransform, "_pointTransform"))
        _initialPointPosition = ball->transform()->localPosition();
    if (engine::GameObject* handle = Room::Required(*this, _pointerTransform, "_pointerTransform"))
        _initialPointerPosition = handle->transform()->localPosition();
}

void Level098Controller::Show() {
    if (_completed) return;
    Room::PlaySound("WindShort");
    // Stops a hide still under way, whose end would switch the board off again.
    engine::KillTweens(transform());
    gameObject()->SetActive(true);
    engine::tween::LocalMoveX(transform(), 0, SLIDE_TIME).SetEase(engine::Ease::OutBack);
}

void Level098Controller::Hide() {
    if (_completed) return;
    Room::PlaySound("Tap");
    engine::KillTweens(transform());
    // Out of sight the board is switched off, so nothing on it can be touched.
    engine::GameObject* board = gameObject();
    engine::tween::LocalMoveX(transform(), HIDDEN_X, SLIDE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([board] { board->SetActive(false); });
}

// On the way out Blue is the wrong zone and Yellow only pips; on the way back it is the reverse. A
// run of Yellow, B, Blue, A therefore completes the board, while Blue before B starts it over.
void Level098Controller::EnterPoint(Point point) {
    if (_completed) return;
    if (_currentPoint == Point::A) {
        if (point == Point::B) {
            _currentPoint = Point::B;
            Room::PlaySound("Pip");
            Room::AdvanceHelp();  // half way: the walkthrough shows the way back
        } else if (point == Point::Blue) {
            Reset();
        } else {
            Room::PlaySound("Pip");
        }
        return;
    }
    if (point == Point::A) {
        _currentPoint = Point::A;
        Complete();
    } else if (point == Point::Yellow) {
        Reset();
    } else {
        Room::PlaySound("Pip");
    }
}

void Level098Controller::Reset() {
    if (engine::GameObject* ball = _pointTransform.get()) {
        ball->transform()->SetLocalPosition(_initialPointPosition);
        // Put back, it must not carry on with the speed it had.
        if (auto* body = ball->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
    }
    if (engine::GameObject* handle = _pointerTransform.get())
        handle->transform()->SetLocalPosition(_initialPointerPosition);
    if (Level098Pointer* pointer = _pointer.get()) pointer->SetLocked(true);
    // A mistake on the way back costs the way out too: B has to be reached again.
    _currentPoint = Point::A;
    Room::PlaySound("Error");
}

void Level098Controller::Complete() {
    // Set first, so a zone entered or a call to `Hide` from here on cannot disturb the ending.
    _completed = true;
    if (Level098Pointer* pointer = _pointer.get()) pointer->SetEnabled(false);
    Room::AdvanceHelp();
    // A slide begun by `Show` would otherwise still be moving the board as the panel leaves.
    engine::KillTweens(transform());
    Room::PanelLeaves(*gameObject());
}
