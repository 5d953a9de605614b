/*
 * Slides the panel along its local y and decides when it is solved. Show activates the object
 * before sliding it to 0; Hide slides it to HIDDEN_Y and deactivates it when the slide ends.
 * Elements call Check after their turns, and the check that finds all of them valid stops the
 * elements, disables both buttons' colliders, hides the panel and hands over to the room's
 * controller.
 */
#include "game/Levels/Level091/Level091Field.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level091/Level091Controller.h"
#include "game/Levels/Level091/Level091Element.h"

KH_REGISTER(Level091Field) {
    type.Field("_elements", &Level091Field::_elements);
    type.Field("_closeButtonCollider", &Level091Field::_closeButtonCollider);
    type.Field("_buttonCollider", &Level091Field::_buttonCollider);
    type.Field("_controller", &Level091Field::_controller);
    type.Field("_solved", &Level091Field::_solved);
    type.Method("Show", &Level091Field::Show);
    type.Method("Hide", &Level091Field::Hide);
}

void Level091Field::Show() {
    Room::PlaySound("WindShort");
    gameObject()->SetActive(true);
    // Called back while it leaves, the panel stays: the leaving slide would put it away.
    engine::KillTweens(transform());
    engine::tween::LocalMoveY(transform(), 0, SLIDE_TIME).SetEase(engine::Ease::OutBack);
    Room::AdvanceHelp(HELP_DELAY);
}

void Level091Field::Hide() {
    // Check comes through here too, so the close button is also punched when the panel closes by
    // itself.
    if (engine::Collider2D* close = _closeButtonCollider.get())
        Level091Controller::PunchButton(close->gameObject());
    engine::GameObject* panel = gameObject();
    engine::KillTweens(transform());
    engine::tween::LocalMoveY(transform(), HIDDEN_Y, SLIDE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([panel] { panel->SetActive(false); });
    Room::PlaySound("Tap");
}

void Level091Field::Check() {
    // An empty list would pass the loop below and count as solved. _solved keeps the ending from
    // running twice.
    if (_solved || _elements.empty()) return;
    for (const engine::Ref<Level091Element>& ref : _elements) {
        const Level091Element* element = ref.get();
        // A missing element counts as wrong, so a lost reference cannot solve the panel.
        if (!element || !element->Valid()) return;
    }
    _solved = true;
    for (const engine::Ref<Level091Element>& ref : _elements)
        if (Level091Element* element = ref.get()) element->Break();
    if (engine::Collider2D* button = _buttonCollider.get()) button->SetEnabled(false);
    if (engine::Collider2D* close = _closeButtonCollider.get()) close->SetEnabled(false);
    Hide();
    if (Level091Controller* room = Room::Required(*this, _controller, "_controller"))
        room->Complete();
}
