// Room 008: the memory lock's play button. A tap plays the lock's light sequence on its cells;
// the cells report what the player taps, and the full sequence entered in order opens the room.
// While the sequence plays, or while a tapped cell flashes, the lock is locked and takes no taps.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Level008Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level008Button, engine::Behaviour)

public:
    static constexpr float FLASH_STEP = 0.7f;  // seconds between two lights of the sequence

    // The lit pictures of the cells, indexed by cell id; each starts fully transparent.
    std::vector<engine::Ref<engine::SpriteRenderer>> cells;
    engine::Ref<engine::GameObject> stateOn;   // the button pressed in, while the sequence plays
    engine::Ref<engine::GameObject> stateOff;  // ... and released
    bool locked = false;
    std::vector<int> sequence{0, 2, 7, 2, 3, 4, 1};  // cell ids, in the order they light up
    int currentIndex = 0;  // how many cells of the sequence have been entered correctly

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // A cell's tap, after its flash: the next cell of the sequence, or a wrong one.
    void EnterValue(int id);
    void Lock() { locked = true; }
    void Unlock() { locked = false; }

private:
    void PlaySequence();
    void ShowPressed(bool pressed);
    void StopLock();
};
