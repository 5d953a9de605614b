/*
 * Answers the use of an item on the picture with the animator's ShowHint trigger, a sound and a
 * walkthrough step.
 */
#include "game/Levels/Level091/Level091Paper.h"

#include "engine/anim/Animator.h"
#include "game/Core/Room.h"

KH_REGISTER(Level091Paper) {
    type.Field("_animator", &Level091Paper::_animator);
}

void Level091Paper::OnEntityUsed() {
    if (engine::Animator* animator = Room::Required(*this, _animator, "_animator"))
        animator->SetTrigger("ShowHint");
    Room::PlaySound("Wind");
    Room::AdvanceHelp(HELP_DELAY);
}
