// The record of one pointer (a finger, a mouse button): where it is, what it entered, pressed
// and drags, its tap count, and the hits under it. Input modules keep one per pointer and send
// it with every pointer event.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/BaseEventData.h"
#include "engine/input/RaycastResult.h"

namespace engine {

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

    using BaseEventData::BaseEventData;

    int pointerId = -1;  // finger id, or a negative mouse id of the pointer module
    Vec2 position;       // screen pixels, this frame
    Vec2 delta;          // movement since the last frame
    Vec2 pressPosition;  // where the current press began
    Vec2 scrollDelta;    // mouse wheel this frame
    InputButton button = InputButton::Left;

    Ref<GameObject> pointerEnter;          // the object the pointer is over (enter was sent)
    std::vector<Ref<GameObject>> hovered;  // everything that got enter and not yet exit
    Ref<GameObject> rawPointerPress;       // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;           // the object that takes drag events for this press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;  // a release over the press target makes a tap
    int clickCount = 0;             // taps in a row on the same target
    double clickTime = 0;           // unscaled time of the last press
    bool dragging = false;
    bool useDragThreshold = true;

    // The object that took the press (or the tap handler standing in for it). Setting it
    // remembers the previous one as lastPress, which decides the tap count of the next press.
    GameObject* pointerPress() const { return _pointerPress.get(); }
    void SetPointerPress(GameObject* value);
    GameObject* lastPress() const { return _lastPress.get(); }
    void SetLastPress(GameObject* value) { _lastPress = value; }

    bool IsPointerMoving() const { return delta.SqrLength() > 0; }
    bool IsScrolling() const { return scrollDelta.SqrLength() > 0; }

    std::string ToString() const;

private:
    Ref<GameObject> _pointerPress;
    Ref<GameObject> _lastPress;
};

}  // namespace engine
