// A navigation step (arrow keys, a gamepad stick): its direction and raw vector.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/BaseEventData.h"

namespace engine {

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    Vec2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
