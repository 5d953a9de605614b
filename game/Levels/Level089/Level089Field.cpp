/*
 * Slides the sign panel in and out and opens the door once the signs are right. Each press on a
 * cell calls Check, which starts Opening when no cell is wrong. Opening sets _completed, and from
 * then on Show no longer brings the panel in and the player's Hide does nothing. The wall box's
 * collider goes off in Show and comes back when a slide out ends.
 */
#include "game/Levels/Level089/Level089Field.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level089/Level089Cell.h"

KH_REGISTER(Level089Field) {
    type.Field("_icons", &Level089Field::_icons);
    type.Field("_cells", &Level089Field::_cells);
    type.Field("_buttonCollider", &Level089Field::_buttonCollider);
    type.Field("_buttonRenderer", &Level089Field::_buttonRenderer);
    type.Field("_completed", &Level089Field::_completed);
    type.Method("Show", &Level089Field::Show);
    // Hide has two overloads, so the cast picks the one without arguments.
    type.Method("Hide", static_cast<void (Level089Field::*)()>(&Level089Field::Hide));
}

void Level089Field::Show() {
    if (!_completed) {
        Room::PlaySound("Wind");
        if (engine::Collider2D* button = _buttonCollider.get()) button->SetEnabled(false);
        gameObject()->SetActive(true);
        engine::tween::LocalMoveX(transform(), 0, SLIDE_TIME).SetEase(engine::Ease::OutBack);
    }
    // The delay is half a second longer than the slide, so the walkthrough moves on after the
    // panel has arrived.
    Room::AdvanceHelp(SHOW_HELP_DELAY);
}

void Level089Field::Hide() {
    // Once solved the panel leaves by itself; closing it now would put it away before the door
    // opens, and the door would never open.
    if (_completed) return;
    Hide(true);
}

// The player's close passes true, and the panel is switched off when the slide ends. Opening
// passes false because it still has a door to open and switches the panel off itself.
void Level089Field::Hide(bool turnoff) {
    Room::PlaySound("Wind");
    engine::Ref<Level089Field> self(this);
    engine::tween::LocalMoveX(transform(), HIDDEN_X, SLIDE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self, turnoff] {
            // The slide ends a second later, so the field is looked up again through the Ref in
            // case it has gone by then.
            Level089Field* field = self.get();
            if (!field) return;
            if (engine::Collider2D* button = field->_buttonCollider.get()) button->SetEnabled(true);
            if (turnoff) field->gameObject()->SetActive(false);
        });
}

std::shared_ptr<engine::Sprite> Level089Field::GetIconByIndex(int index) const {
    if (index < 0 || index >= GetIconsCount()) return nullptr;
    return _icons[static_cast<size_t>(index)];
}

void Level089Field::Check() {
    if (_completed) return;
    for (const engine::Ref<Level089Cell>& ref : _cells) {
        const Level089Cell* cell = ref.get();
        // An empty slot counts as a wrong button and keeps the panel shut.
        if (!cell || !cell->Valid()) return;
    }
    StartRoutine(Opening());
}

engine::Routine Level089Field::Opening() {
    Room::PlaySound("Success");
    _completed = true;
    if (engine::SpriteRenderer* light = _buttonRenderer.get()) light->SetEnabled(true);
    for (const engine::Ref<Level089Cell>& ref : _cells)
        if (Level089Cell* cell = ref.get()) cell->TurnOff();
    co_await engine::Seconds(SOLVED_WAIT);

    Hide(false);
    // As long as the slide out, so the door opens about two seconds after the last right press.
    co_await engine::Seconds(HIDDEN_WAIT);

    Room::Open();
    gameObject()->SetActive(false);
}
