// Room 088: the round lock on the panel that slides in over the door. Its body turns slowly one
// way and its cover the other; eight sliding blocks sit round the body, each with four stops.
// Read clockwise from any block, the stops must spell the combination on the card below the
// lock. Then the lock stops, the body turns back upright, the cover's pointer turns to the block
// the combination starts from, and the panel slides away to open the door.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace engine {
class Collider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level088Block;

class Level088Controller : public Extra::Behaviours::CacheBehaviour {
    KH_COMPONENT(Level088Controller, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 88;
    static constexpr float BODY_SPEED = 20;   // degrees a second
    static constexpr float COVER_SPEED = -8;  // degrees a second, the other way
    static constexpr float COVER_STEP = -45;  // the cover's turn per block of the start
    static constexpr float SLIDE_TIME = 1;
    static constexpr float HIDDEN_X = 5;  // local x of the panel out of sight
    static constexpr float BUTTON_WAIT = 0.2f;
    static constexpr float ALIGN_TIME = 1;
    static constexpr float ALIGN_WAIT = 2;

    std::vector<float> _blockPositions;                   // local y of each of a block's four stops
    std::vector<int32_t> _validCombination;               // the stops to spell, one per block
    std::vector<engine::Ref<Level088Block>> _blocks;      // in ring order, clockwise
    engine::Ref<engine::GameObject> _bodyTransform;       // turns, carrying the blocks
    engine::Ref<engine::GameObject> _coverTransform;      // turns the other way
    engine::Ref<engine::SpriteRenderer> _buttonRenderer;  // the lamp over the wall lock
    std::shared_ptr<engine::Sprite> _buttonOn;            // its picture once solved
    engine::Ref<engine::Collider2D> _buttonCollider;      // the wall lock that shows the panel
    std::vector<int32_t> _currentCombination;             // the ring read from some block
    bool _completed = false;

    // Bound to the wall lock: the panel slides in.
    void Show();
    float GetPositionByIndex(int index) const;
    // After a block's slide: the first block the combination reads from opens the lock.
    void Check();
    void BuildIndexesArray(int startIndex);
    static bool CompareArrays(const std::vector<int32_t>& a, const std::vector<int32_t>& b);

protected:
    void Update() override;

private:
    engine::Routine Opening(int startIndex);
};
