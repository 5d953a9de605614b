// What a room made from the kit alone does when one of its kit triggers fires (an item used on an
// object, a tap, a drag brought home, a right code), written in the template instead of a room
// class. In order: the sound plays, objects are shown (their pictures fading in over `fadeIn`)
// and hidden, behaviours and colliders are switched off, the bound calls run (the level's
// "OpenRoom", a lock's "ShowKeyboard", an item's "Push"...), and the walkthrough moves on after
// `helpDelay`. A reaction runs once unless it repeats.
//
//   {"type": "Reaction", "sound": "Spell", "show": ["@Poster/Writing"], "fadeIn": 1,
//    "switchOff": ["@Poster:BoxCollider2D"]}
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class Reaction : public engine::Behaviour {
    KH_COMPONENT(Reaction, engine::Behaviour)

public:
    std::string sound;                                  // a clip name; empty plays nothing
    std::vector<engine::Ref<engine::GameObject>> show;  // switched on
    float fadeIn = 0;  // seconds the pictures of the shown objects take to appear; 0: at once
    std::vector<engine::Ref<engine::GameObject>> hide;      // switched off
    std::vector<engine::Ref<engine::Behaviour>> switchOff;  // colliders, drags, triggers
    std::vector<engine::MethodBinding> calls;               // run in order, last
    bool advanceHelp = true;  // the walkthrough marks the step that fires this reaction
    float helpDelay = 0;
    bool repeat = false;  // off: the reaction runs once, later triggers are ignored
    bool done = false;    // it has run

    // Runs the reaction (nothing when it has run and does not repeat).
    void React();

private:
    void Show(engine::GameObject& object) const;
};
