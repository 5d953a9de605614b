/*
 * Turns a tap into a locked turn: the lock is taken, the controller judges the id, and a right
 * note holds the lock through the glow's rise and fall, about 0.4 seconds. A wrong note is
 * unlocked by the controller itself.
 */
#include "game/Levels/Level062/Level062Picture.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level062/Level062Controller.h"

KH_REGISTER(Level062Picture) {
    type.Field("id", &Level062Picture::id);
    type.Field("controller", &Level062Picture::controller);
    type.Field("renderer2d", &Level062Picture::renderer2d);
}

void Level062Picture::Start() {
    renderer2d = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void Level062Picture::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level062Controller* tune = Room::Required(*this, controller, "controller");
    if (!tune || tune->Locked()) return;
    // Locked before Enter, because Enter unlocks on a wrong id; locking afterwards would leave the
    // pictures stuck.
    tune->Lock();
    if (tune->Enter(id)) Play();
}

void Level062Picture::Play() {
    Room::PlaySound("String");
    Room::AdvanceHelp(HELP_DELAY);
    engine::Ref<Level062Controller> tune = controller;
    // The last note of the tune leaves the pictures locked: the door is open, nothing to undo.
    const auto release = [tune] {
        if (Level062Controller* c = tune.get(); c && !c->Complete()) c->Unlock();
    };
    engine::SpriteRenderer* glow = renderer2d.get();
    // With no glow to wait for, the lock is given back at once, or the next picture could not be
    // tapped.
    if (!glow) {
        release();
        return;
    }
    engine::Ref<engine::SpriteRenderer> flash(glow);
    engine::tween::Fade(glow, 1, GLOW_TIME).OnComplete([flash, release] {
        if (engine::SpriteRenderer* g = flash.get())
            engine::tween::Fade(g, 0, GLOW_TIME).OnComplete(release);
        else
            release();
    });
}
