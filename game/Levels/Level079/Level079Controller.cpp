/*
 * Runs the board as a chain of callbacks. The first cell tapped becomes the head; an arrow then
 * calls ActivateDirection, which lights the next cell and calls itself from that cell's callback
 * until the way is closed. UpdateNavigation follows the first tap and the end of a run, and calls
 * Check when no arrow is left. The enabled flag keeps cell taps out while something plays, and
 * _activeCell tells whether a run has begun.
 */
#include "game/Levels/Level079/Level079Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level079/Level079Navigation.h"

KH_REGISTER(Level079Controller) {
    type.Field("navigation", &Level079Controller::navigation);
    type.Field("navigationTransform", &Level079Controller::navigationTransform);
    type.Field("cellsHandlerTransform", &Level079Controller::cellsHandlerTransform);
    type.Field("cells", &Level079Controller::cells);
    type.Field("_collider2d", &Level079Controller::_collider2d);
    type.Field("_activeCell", &Level079Controller::_activeCell);
    type.Method("Show", &Level079Controller::Show);
    type.Method("ActivateLeft", &Level079Controller::ActivateLeft);
    type.Method("ActivateRight", &Level079Controller::ActivateRight);
    type.Method("ActivateTop", &Level079Controller::ActivateTop);
    type.Method("ActivateBottom", &Level079Controller::ActivateBottom);
}

void Level079Controller::Start() {
    // The list is rebuilt from the handler's children, replacing whatever the template loaded;
    // children without a cell component are skipped.
    cells.clear();
    engine::Transform* handler =
        Room::Required(*this, cellsHandlerTransform, "cellsHandlerTransform");
    if (!handler) return;
    for (int i = 0; i < handler->childCount(); ++i)
        if (auto* cell = handler->GetChild(i)->gameObject()->GetComponent<Level079Cell>())
            cells.emplace_back(cell);
}

void Level079Controller::Show() {
    Room::PlaySound("Wind");
    // The box is turned off so that a second tap cannot start the slide again.
    if (engine::Collider2D* box = Room::Required(*this, _collider2d, "_collider2d"))
        box->SetEnabled(false);
    gameObject()->SetActive(true);
    engine::tween::LocalMoveX(_transform, 0, SHOW_TIME).SetEase(engine::Ease::OutBack);
}

void Level079Controller::ActivateLeft() {
    Room::PlaySound("Flip");
    ActivateDirection(Level079Cell::Direction::Left);
}

void Level079Controller::ActivateRight() {
    Room::PlaySound("Flip");
    ActivateDirection(Level079Cell::Direction::Right);
}

void Level079Controller::ActivateTop() {
    Room::PlaySound("Flip");
    ActivateDirection(Level079Cell::Direction::Top);
}

void Level079Controller::ActivateBottom() {
    Room::PlaySound("Flip");
    ActivateDirection(Level079Cell::Direction::Bottom);
}

void Level079Controller::ShowArrows(bool on) {
    if (engine::Transform* arrows = navigationTransform.get()) arrows->gameObject()->SetActive(on);
}

void Level079Controller::ActivateCell(Level079Cell* targetCell) {
    // A head already set means the run has begun, and from then on only the arrows move it.
    if (_activeCell || !targetCell) return;
    Room::PlaySound("Pip");
    SetEnabled(false);
    _activeCell = targetCell;
    // If UpdateNavigation below judges the board at once, Deactivate stops this fade and its
    // callback with it; the end of the shake then turns the board on instead.
    targetCell->Activate([this] { SetEnabled(true); });
    UpdateNavigation();
}

void Level079Controller::ActivateDirection(Level079Cell::Direction direction) {
    // The arrow methods do not test the enabled flag, so hiding the arrows is what prevents a
    // second run while this one is under way.
    ShowArrows(false);
    SetEnabled(false);
    Level079Cell* head = _activeCell.get();
    if (!head) {
        SetEnabled(true);
        return;
    }
    Level079Cell* next = head->GetLinkedCell(direction);
    if (next && !next->Activated()) {
        engine::Ref<Level079Cell> nextRef(next);
        // The head moves only once the next cell is fully lit, so the following step looks for its
        // neighbour from there. Three dark cells in a row take about 3 x 0.05 = 0.15 seconds.
        next->Activate([this, nextRef, direction] {
            _activeCell = nextRef;
            ActivateDirection(direction);
        });
        return;
    }
    SetEnabled(true);
    // Also reached when the very first step is closed: the head is unchanged, and this brings back
    // the arrows hidden above.
    UpdateNavigation();
}

void Level079Controller::UpdateNavigation() {
    Level079Cell* head = _activeCell.get();
    engine::Transform* arrows = navigationTransform.get();
    if (head && arrows) {
        arrows->gameObject()->SetActive(true);
        arrows->SetParent(head->transform(), false);
        // Centres the arrows on the new head but keeps their own depth.
        arrows->SetLocalPosition({0, 0, arrows->localPosition().z});
    }
    Level079Navigation* ways = Room::Required(*this, navigation, "navigation");
    if (ways && head) ways->UpdateArrows(*head);
    // Blocked reads the count that UpdateArrows has just set, so the order matters. Without a
    // navigation object the board is judged straight away.
    if (!ways || ways->Blocked()) Check();
    Room::AdvanceHelp(HELP_DELAY);
}

void Level079Controller::Check() {
    bool full = true;
    for (const engine::Ref<Level079Cell>& ref : cells)
        if (const Level079Cell* cell = ref.get(); cell && !cell->Activated()) full = false;

    if (!full) {
        // Clearing the head lets ActivateCell accept a new starting cell after the shake.
        _activeCell = nullptr;
        ShowArrows(false);
        for (const engine::Ref<Level079Cell>& ref : cells)
            if (Level079Cell* cell = ref.get()) cell->Deactivate();
        SetEnabled(false);
        engine::tween::ShakePosition(_transform, SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO,
                                     SHAKE_RANDOMNESS)
            .OnComplete([this] { SetEnabled(true); });
        Room::PlaySound("Error");
        return;
    }

    // Stays off from here on, so cells take no taps while the board slides out; the door opens
    // only when the slide has ended.
    SetEnabled(false);
    Room::PlaySound("Success");
    Room::PlaySound("Wind");
    engine::GameObject* board = gameObject();
    engine::tween::LocalMoveX(_transform, LEAVE_X, LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([board] {
            board->SetActive(false);
            Room::Open();
        });
}
