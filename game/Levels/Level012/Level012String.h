// Room 012: one string of the harp. Plucked, it asks the music box whether it is the next note
// of the melody; a right note rings (a glow that swells and fades) and takes no second pluck
// until it has died away. The music box plays the strings the same way.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class Level012Controller;

class Level012String : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level012String, engine::Behaviour)

public:
    static constexpr float SWELL_TIME = 0.3f;  // the glow widens to 3x and half opacity
    static constexpr float RING_TIME = 1;      // ... then narrows to 0.5x and fades out

    int id = 0;  // the string's place on the harp, left to right
    engine::Ref<Level012Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Sounds the string; it takes no touch until the ring has died away.
    void Play();

protected:
    void Awake() override;

private:
    engine::Ref<engine::SpriteRenderer> renderer2d;  // the string's glow
    engine::Ref<engine::Collider2D> collider2d;
};
