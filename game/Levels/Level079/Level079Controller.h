// Room 079: the lights board, off to the left until the box on the wall is tapped. A tap on a
// cell lights it as the head; the arrows around the head send it running one way, lighting cell
// after cell until the next one that way is missing or lit. With no way left the board is judged:
// every cell lit sends it away and opens the door, anything less shakes it and puts it all out.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"
#include "game/Levels/Level079/Level079Cell.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine
class Level079Navigation;

class Level079Controller : public Extra::Behaviours::CacheBehaviour {
    KH_COMPONENT(Level079Controller, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 79;
    static constexpr float SHOW_TIME = 2.0f;
    static constexpr float LEAVE_TIME = 2.0f;
    static constexpr float LEAVE_X = 10.0f;
    static constexpr float SHAKE_TIME = 0.5f;
    static constexpr float SHAKE_STRENGTH = 0.3f;
    static constexpr int SHAKE_VIBRATO = 15;
    static constexpr float SHAKE_RANDOMNESS = 90;
    static constexpr float HELP_DELAY = 0.3f;

    engine::Ref<Level079Navigation> navigation;
    engine::Ref<engine::Transform> navigationTransform;    // the arrows' object, put on the head
    engine::Ref<engine::Transform> cellsHandlerTransform;  // the parent of every cell
    std::vector<engine::Ref<Level079Cell>> cells;          // its children's cells, in order
    engine::Ref<engine::Collider2D> _collider2d;           // the box that brings the board
    engine::Ref<Level079Cell> _activeCell;                 // the head

    // Bound to the tap on the box: the board slides in.
    void Show();
    // Bound to the arrows' taps.
    void ActivateLeft();
    void ActivateRight();
    void ActivateTop();
    void ActivateBottom();

    // The first tap: `targetCell` lights up as the head (nothing once there is a head).
    void ActivateCell(Level079Cell* targetCell);
    // The head runs that way, a cell at a time, while the next cell is there and dark.
    void ActivateDirection(Level079Cell::Direction direction);
    // The arrows go to the head and show its ways out; with none the board is judged.
    void UpdateNavigation();
    void Check();

protected:
    void Start() override;

private:
    void ShowArrows(bool on);
};
