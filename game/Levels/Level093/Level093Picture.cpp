/*
 * The first click fires the animator's hint trigger, plays a sound and moves the walkthrough on;
 * _hintShown is set before all that and turns away later clicks.
 */
#include "game/Levels/Level093/Level093Picture.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/Core/Room.h"

KH_REGISTER(Level093Picture) {
    type.Field("_animator", &Level093Picture::_animator);
    type.Field("_hintShown", &Level093Picture::_hintShown);
}

void Level093Picture::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (_hintShown) return;
    _hintShown = true;
    if (engine::Animator* animator = Room::Required(*this, _animator, "_animator"))
        animator->SetTrigger(HINT_TRIGGER);
    Room::PlaySound("WindShort");
    Room::AdvanceHelp(HELP_DELAY);
}
