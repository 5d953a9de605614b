/*
 * Cuts one fastening when it is tapped with the right item selected. The tap takes the
 * controller's lock, brings the shared flame here and starts Work, which waits out the sound and
 * the burn before the cut fades in. Finish then records the cut, has the controller check the
 * grate and gives the lock back. The lock spans the whole sequence because the fastenings share
 * one flame.
 */
#include "game/Levels/Level053/Level053Light.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"
#include "game/Levels/Level053/Level053Controller.h"

KH_REGISTER(Level053Light) {
    type.Field("autogenAnimator", &Level053Light::autogenAnimator);
    type.Field("renderer", &Level053Light::renderer);
    type.Field("collider", &Level053Light::collider);
    type.Field("activated", &Level053Light::activated);
    type.Field("controller", &Level053Light::controller);
    type.Field("targetEntity", &Level053Light::targetEntity);
    type.Method("Hide", &Level053Light::Hide);
}

void Level053Light::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // An unset targetEntity is turned down first, so having nothing selected can't pass for a
    // match with it.
    if (!targetEntity || Room::SelectedItem() != targetEntity.get()) return;
    Level053Controller* grate = Room::Required(*this, controller, "controller");
    if (!grate || grate->IsLocked()) return;
    grate->Lock();
    // A fastening is cut once: nothing in this class switches its collider on again.
    if (engine::Collider2D* own = collider.get()) own->SetEnabled(false);
    if (engine::Animator* flame = Room::Required(*this, autogenAnimator, "autogenAnimator")) {
        // The flame goes to this fastening, staying as near the eye as it was.
        engine::Transform* moved = flame->transform();
        const engine::Vec3 here = transform()->position();
        moved->SetPosition({here.x, here.y, moved->position().z});
        flame->SetTrigger(FIRE_TRIGGER);
    }
    // The cut takes 0.7 + 1.3 + 0.5 = 2.5 seconds, so the 2.6 of HELP_DELAY falls just after the
    // lock is given back.
    Room::AdvanceHelp(HELP_DELAY);
    StartRoutine(Work());
}

engine::Routine Level053Light::Work() {
    co_await engine::Seconds(SOUND_DELAY);
    Room::PlaySound("WeldingTool");
    co_await engine::Seconds(BURN_TIME);
    engine::SpriteRenderer* cut = Room::Required(*this, renderer, "renderer");
    if (!cut) {
        Finish();  // nothing to show: done all the same, and the torch is free again
        co_return;
    }
    engine::Ref<Level053Light> self(this);
    engine::tween::Fade(cut, 1, GLOW_TIME).OnComplete([self] {
        if (self) self->Finish();
    });
}

void Level053Light::Finish() {
    // Must be set before Check, which reads it on this light too; otherwise the last cut would
    // leave the grate's collider off.
    activated = true;
    if (Level053Controller* grate = controller.get()) {
        grate->Check();
        grate->Unlock();
    }
}

void Level053Light::Hide() {
    if (engine::SpriteRenderer* cut = renderer.get()) engine::tween::Fade(cut, 0, HIDE_TIME);
}
