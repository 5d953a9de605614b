// Room 012: the music box's play button beside the harp. A tap plays the melody on the harp's
// strings, one second apart; the strings report what the player plucks, and the whole melody
// plucked in order opens the room. A wrong string shakes the room and the entry starts again.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/routine/Routine.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level012String;

class Level012Controller : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level012Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 12;
    static constexpr float NOTE_STEP = 1;  // seconds between two notes of the melody
    static constexpr float SHAKE_TIME = 1;
    static constexpr float SHAKE_POWER = 0.1f;

    std::vector<engine::Ref<Level012String>> strings;   // every string of the harp
    std::vector<engine::Ref<Level012String>> sequence;  // the melody, in order
    int currentStringIndex = 0;                 // strings of the melody plucked right so far
    std::shared_ptr<engine::Sprite> onSprite;   // the button while the melody plays
    std::shared_ptr<engine::Sprite> offSprite;  // ... and at rest

    bool locked() const { return _locked; }
    void SetLocked(bool locked) { _locked = locked; }

    // Plays the melody, unless it is playing already or the room is solved.
    void PlaySequence();
    // A plucked string: whether it is the next one of the melody. A wrong one restarts the entry.
    bool ExecuteString(Level012String* musicString);

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    // One note of the melody, k seconds after the start; the last one frees the harp again.
    engine::Routine PlayNote(int k, bool last);
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);

    engine::Ref<engine::SpriteRenderer> renderer2d;  // the button's own picture
    bool _locked = false;
    bool _solved = false;  // the melody is complete: locked for good
};
