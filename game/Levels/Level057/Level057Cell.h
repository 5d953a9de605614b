// Room 057: one lamp of the board, dark at first. A tap lights it (a short fade) and, once it
// is fully lit, tells the board, which decides whether it was the lamp's turn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class Level057Field;

class Level057Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level057Cell, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 0.3f;
    static constexpr float HELP_DELAY = 0.4f;

    engine::Ref<engine::SpriteRenderer> renderer;  // the lit lamp, transparent while dark
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<Level057Field> fieldController;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The lamp goes out and takes taps again once it is dark. A lamp still lighting up is put
    // out too, and its tap no longer counts.
    void Deactivate();
    // No more taps (the board is solved).
    void Lock();
};
