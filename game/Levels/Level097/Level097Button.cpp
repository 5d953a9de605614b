/*
 * Shows the button pressed or released and, when it is let go, has the plate in `_controller` test
 * the lenses. Both handlers ignore the finger while the component is disabled, which is how the
 * plate retires the button once the lenses are right.
 */
#include "game/Levels/Level097/Level097Button.h"

#include <cstddef>

#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level097/Level097Controller.h"

KH_REGISTER(Level097Button) {
    type.Field("_renderer", &Level097Button::_renderer);
    type.Field("_sprites", &Level097Button::_sprites);
    type.Field("_controller", &Level097Button::_controller);
}

void Level097Button::ShowSprite(size_t index) {
    engine::SpriteRenderer* picture = _renderer.get();
    // With a short list or an empty slot the picture stays as it was.
    if (picture && index < _sprites.size() && _sprites[index]) picture->sprite = _sprites[index];
}

void Level097Button::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (!enabled()) return;
    ShowSprite(1);
    Room::PlaySound("Button");
}

void Level097Button::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!enabled()) return;
    Room::PlaySound("Tap");
    ShowSprite(0);
    if (Level097Controller* plate = Room::Required(*this, _controller, "_controller"))
        plate->Check();
}
