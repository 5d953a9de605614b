#include "game/Levels/Level054/Level054Jumper.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

KH_REGISTER(Level054Jumper) {
    type.Field("spriteOn", &Level054Jumper::spriteOn);
    type.Field("spriteOff", &Level054Jumper::spriteOff);
    type.Field("renderer", &Level054Jumper::renderer);
    type.Field("activated", &Level054Jumper::activated);
}

void Level054Jumper::Awake() {
    // Looked up as soon as the wire exists: the first tap may light it before its first frame.
    if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
}

void Level054Jumper::SetActivated(bool on) {
    activated = on;
    if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* picture = renderer.get()) {
        const std::shared_ptr<engine::Sprite>& sprite = on ? spriteOn : spriteOff;
        if (sprite) picture->sprite = sprite;
    }
}
