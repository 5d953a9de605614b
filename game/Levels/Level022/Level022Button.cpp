/*
 * Passes a click on to the code lock through two chained fades of one sprite. The click switches
 * the collider off and fades the glow in; OnLit then enters the key and fades the glow out, and
 * the end of that second fade switches the collider on again. With no sprite the same steps run at
 * once, without the wait.
 */
#include "game/Levels/Level022/Level022Button.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level022/Level022Controller.h"

KH_REGISTER(Level022Button) {
    type.Field("key", &Level022Button::key);
    type.Field("controller", &Level022Button::controller);
}

void Level022Button::Awake() {
    _renderer = GetComponent<engine::SpriteRenderer>();
    _collider = GetComponent<engine::Collider2D>();
}

void Level022Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
    Room::AdvanceHelp(HELP_DELAY);
    engine::Ref<Level022Button> self(this);
    if (engine::SpriteRenderer* glow = _renderer.get()) {
        // The callback runs FADE_TIME later, when the button may be gone, so it tests self first.
        engine::tween::Fade(glow, 1, FADE_TIME).OnComplete([self] {
            if (self) self->OnLit();
        });
    } else {
        OnLit();
    }
}

void Level022Button::OnLit() {
    if (Level022Controller* lock = Room::Required(*this, controller, "controller"))
        lock->EnterPasswordKey(key);
    Room::PlaySound("Button");
    engine::Ref<Level022Button> self(this);
    const auto takePresses = [self] {
        if (self && self->_collider) self->_collider->SetEnabled(true);
    };
    if (engine::SpriteRenderer* glow = _renderer.get()) {
        engine::tween::Fade(glow, 0, FADE_TIME).OnComplete(takePresses);
    } else {
        takePresses();
    }
}
