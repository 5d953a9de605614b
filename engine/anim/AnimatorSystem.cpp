/*
 * Steps the animators in one list once per PostUpdate, on scaled or unscaled time as each asks.
 * The list may change while it is walked, because a step can run events that enable or disable
 * animators: additions go to the end, past the count taken beforehand, and removals leave a null
 * that is swept out after the pass.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"

namespace engine {

AnimatorSystem::~AnimatorSystem() {
    // An animator that outlives the system must not be left with a pointer to it.
    for (Animator* a : _animators)
        if (a) a->_system = nullptr;
}

void AnimatorSystem::PostUpdate() {
    const Time& time = scene().time();
    _stepping = true;
    // Animators enabled by an event during the pass start next frame.
    const size_t count = _animators.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = _animators[i])
            a->Step(a->unscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
    _stepping = false;
    std::erase(_animators, nullptr);
}

size_t AnimatorSystem::animatorCount() const {
    return static_cast<size_t>(std::count_if(_animators.begin(), _animators.end(),
                                             [](const Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Add(Animator* animator) {
    if (std::find(_animators.begin(), _animators.end(), animator) == _animators.end())
        _animators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    auto it = std::find(_animators.begin(), _animators.end(), animator);
    if (it == _animators.end()) return;
    if (_stepping)
        *it = nullptr;
    else
        _animators.erase(it);
}

}  // namespace engine
