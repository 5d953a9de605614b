#include "game/Interaction/Reaction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"

KH_REGISTER(Reaction) {
    type.Field("sound", &Reaction::sound);
    type.Field("show", &Reaction::show);
    type.Field("fadeIn", &Reaction::fadeIn);
    type.Field("hide", &Reaction::hide);
    type.Field("switchOff", &Reaction::switchOff);
    type.Field("calls", &Reaction::calls);
    type.Field("advanceHelp", &Reaction::advanceHelp);
    type.Field("helpDelay", &Reaction::helpDelay);
    type.Field("repeat", &Reaction::repeat);
    type.Field("done", &Reaction::done);
    type.Method("React", &Reaction::React);
}

void Reaction::React() {
    if (done && !repeat) return;
    done = true;
    if (!sound.empty()) Room::PlaySound(sound);
    for (const auto& object : show)
        if (engine::GameObject* o = object.get()) Show(*o);
    for (const auto& object : hide) Room::SetActive(object.get(), false);
    for (const auto& behaviour : switchOff)
        if (engine::Behaviour* b = behaviour.get()) b->SetEnabled(false);
    // A call may destroy this object (the room opens, the level is left): what the reaction
    // still needs is copied first. Templates are checked for the methods they bind when loaded;
    // a target destroyed since does nothing.
    const bool help = advanceHelp;
    const float delay = helpDelay;
    const std::vector<engine::MethodBinding> bound = calls;
    for (const auto& call : bound) call.Invoke();
    if (help) Room::AdvanceHelp(delay);
}

void Reaction::Show(engine::GameObject& object) const {
    object.SetActive(true);
    if (fadeIn <= 0) return;
    for (engine::SpriteRenderer* picture :
         object.GetComponentsInChildren<engine::SpriteRenderer>()) {
        const float alpha = picture->color.a;
        picture->color.a = 0;
        engine::tween::Fade(picture, alpha, fadeIn);
    }
}
