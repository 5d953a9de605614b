/*
 * Steps a button through the field's signs on each press. _index is what the press changes; the
 * picture, Valid and through it the field's check all follow from it, so it must change before
 * ShowIcon and Check run.
 */
#include "game/Levels/Level089/Level089Cell.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level089/Level089Field.h"

KH_REGISTER(Level089Cell) {
    type.Field("_field", &Level089Cell::_field);
    type.Field("_requiredIndex", &Level089Cell::_requiredIndex);
    type.Field("_index", &Level089Cell::_index);
}

void Level089Cell::Start() {
    ShowIcon();
}

void Level089Cell::ShowIcon() {
    const Level089Field* field = _field.get();
    engine::SpriteRenderer* renderer = _spriteRenderer();
    if (!field || !renderer) return;
    // With no sign for the index, the renderer keeps the picture it has.
    if (auto icon = field->GetIconByIndex(_index)) renderer->sprite = icon;
}

void Level089Cell::TurnOff() {
    if (engine::Collider2D* collider = _collider2D.get()) collider->SetEnabled(false);
}

void Level089Cell::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Level089Field* field = Room::Required(*this, _field, "_field");
    if (!field || field->GetIconsCount() == 0) return;
    Room::PlaySound("Button");
    // With five signs, 4 goes to (4 + 1) % 5 = 0; the guard above keeps the divisor from being
    // zero.
    _index = (_index + 1) % field->GetIconsCount();
    ShowIcon();
    field->Check();
    if (Valid()) Room::AdvanceHelp();
}
