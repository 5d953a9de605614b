// Room 053: one fastening of the grate. Tapped with the welding torch selected in the bar (and
// the torch not busy at another), the torch's flame goes there, hisses, and after a while the
// cut glows on the fastening: it is done. The torch stays in the bar for the next one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class Entity;
class Level053Controller;

class Level053Light : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level053Light, engine::Behaviour)

public:
    static constexpr float SOUND_DELAY = 0.7f;  // the flame catches, then the torch hisses
    static constexpr float BURN_TIME = 1.3f;    // the torch cuts ...
    static constexpr float GLOW_TIME = 0.5f;    // ... and the cut shows, glowing
    static constexpr float HELP_DELAY = 2.6f;   // the walkthrough's next step, once it is cut
    static constexpr float HIDE_TIME = 0.5f;
    static constexpr const char* FIRE_TRIGGER = "Fire";

    engine::Ref<engine::Animator> autogenAnimator;  // the torch's flame, one for all fastenings
    engine::Ref<engine::SpriteRenderer> renderer;   // the cut, shown once it is done
    engine::Ref<engine::Collider2D> collider;
    bool activated = false;  // cut
    engine::Ref<Level053Controller> controller;
    engine::Ref<Entity> targetEntity;  // the item that cuts it

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The cut fades away (the grate is going).
    void Hide();

private:
    engine::Routine Work();
    void Finish();
};
