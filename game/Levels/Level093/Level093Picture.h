// Room 093: the painting on the wall. The first tap plays its hint: it slips off one of its two
// nails and swings round on the other, uncovering what was hidden behind it. Later taps do
// nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Animator;
}

class Level093Picture : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level093Picture, engine::Behaviour)

public:
    static constexpr int ROOM = 93;
    static constexpr const char* HINT_TRIGGER = "ShowHint";
    static constexpr float HELP_DELAY = 1;

    engine::Ref<engine::Animator> _animator;  // the painting's own animation
    bool _hintShown = false;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
