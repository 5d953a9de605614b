/*
 * Passes presses on to the clock's controller. Pointer down only marks the button as held and
 * changes its face; while it is held, Update calls Rotate every frame unless _swith is set. With
 * _swith set, the controller hears nothing until pointer up calls SelectNext.
 */
#include "game/Levels/Level092/Level092Button.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level092/Level092Controller.h"

KH_REGISTER(Level092Button) {
    type.Field("_controller", &Level092Button::_controller);
    type.Field("_activated", &Level092Button::_activated);
    type.Field("_swith", &Level092Button::_swith);
    type.Field("_sprites", &Level092Button::_sprites);
    type.Field("_renderer", &Level092Button::_renderer);
}

void Level092Button::Start() {
    // A renderer that is already set is kept; otherwise the one on this object is used.
    if (!_renderer)
        _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void Level092Button::ShowFace(size_t index) {
    engine::SpriteRenderer* face = _renderer.get();
    // With no sprite for the index, the face stays as it is.
    if (face && index < _sprites.size() && _sprites[index]) face->sprite = _sprites[index];
}

void Level092Button::Update() {
    if (!_activated || _swith) return;
    if (Level092Controller* clock = Room::Required(*this, _controller, "_controller"))
        clock->Rotate();
}

void Level092Button::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    _activated = true;
    ShowFace(1);
    Room::PlaySound("Button");
}

void Level092Button::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // A release that follows no press on this button is ignored.
    if (!_activated) return;
    _activated = false;
    ShowFace(0);
    Room::PlaySound("Dig");
    if (_swith) {
        if (Level092Controller* clock = Room::Required(*this, _controller, "_controller"))
            clock->SelectNext();
    } else {
        Room::PlaySound("WindShort");
    }
}
