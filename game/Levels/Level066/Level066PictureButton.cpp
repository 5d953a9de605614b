/*
 * Keeps an index into the tile's pictures, which a tap moves on before the sprite is redrawn and
 * the cabinet checks all tiles. Start brings the index into range first, since Show reads the list
 * by it without a range check.
 */
#include "game/Levels/Level066/Level066PictureButton.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level066/Level066Controller.h"

KH_REGISTER(Level066PictureButton) {
    type.Field("sprites", &Level066PictureButton::sprites);
    type.Field("targetSprite", &Level066PictureButton::targetSprite);
    type.Field("_currentSpriteIndex", &Level066PictureButton::_currentSpriteIndex);
    type.Field("_renderer", &Level066PictureButton::_renderer);
    type.Field("controller", &Level066PictureButton::controller);
}

int Level066PictureButton::StartIndex(int index, int count) {
    return index >= 0 && index < count ? index : 0;
}

int Level066PictureButton::NextIndex(int index, int count) {
    if (count <= 0) return 0;
    const int next = index + 1;
    // With three pictures, 2 goes to 3 and wraps to 0; a negative index such as -5 also lands on
    // 0.
    return next >= count || next < 0 ? 0 : next;
}

bool Level066PictureButton::ShowsTarget() const {
    const int count = static_cast<int>(sprites.size());
    // An unset target is refused, or it would equal an unset entry in the list.
    if (!targetSprite || _currentSpriteIndex < 0 || _currentSpriteIndex >= count) return false;
    return sprites[_currentSpriteIndex] == targetSprite;
}

void Level066PictureButton::Start() {
    _currentSpriteIndex = StartIndex(_currentSpriteIndex, static_cast<int>(sprites.size()));
    Show();
}

void Level066PictureButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    _currentSpriteIndex = NextIndex(_currentSpriteIndex, static_cast<int>(sprites.size()));
    Show();
    if (Level066Controller* cabinet = Room::Required(*this, controller, "controller"))
        cabinet->Check();
    Room::PlaySound("Button");
    // The help advances as soon as this tile is right, whatever the others show.
    if (ShowsTarget()) Room::AdvanceHelp();
}

void Level066PictureButton::Show() {
    engine::SpriteRenderer* picture = Room::Required(*this, _renderer, "_renderer");
    // With no pictures the index is 0, which would already be past the end.
    if (!picture || sprites.empty()) return;
    picture->sprite = sprites[_currentSpriteIndex];
}
