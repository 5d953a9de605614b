// Room 098: the steady-hand maze. A handle drags a ball through the maze on the board; the ball
// goes from the house pad (A) to the star pad (B) without touching a blue zone, and back to the
// house without touching a yellow one. The wrong zone puts ball and handle back at the start.
// Home again after the star, the board leaves and the door opens. A frame on the wall brings the
// board in from the right; its close button sends it back. Out of sight it is switched off.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class Level098Pointer;

class Level098Controller : public engine::Behaviour {
    KH_COMPONENT(Level098Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 98;
    static constexpr float SLIDE_TIME = 1;
    static constexpr float HIDDEN_X = 10;  // local x of the board out of sight

    enum class Point : int32_t { A = 0, B = 1, Yellow = 2, Blue = 3 };

    Point _currentPoint = Point::A;                     // the last goal reached
    engine::Ref<engine::GameObject> _pointTransform;    // the ball
    engine::Ref<engine::GameObject> _pointerTransform;  // the handle
    engine::Ref<Level098Pointer> _pointer;              // the handle's component
    engine::Vec3 _initialPointPosition;                 // local start of the ball
    engine::Vec3 _initialPointerPosition;               // local start of the handle
    bool _completed = false;

    // The board slides in (bound to the frame on the wall), or back out (its close button).
    void Show();
    void Hide();
    // The ball has touched a zone of this kind.
    void EnterPoint(Point point);
    // Ball and handle back at the start; the finger must lift before the handle moves again.
    void Reset();
    void Complete();

    // The kind of zone an object's name marks, or none.
    static std::optional<Point> ZoneOf(std::string_view name);

protected:
    void Start() override;
};
