/*
 * Keeps a pointer's press target together with the one before it, and renders pointer records and
 * raycast results as text. The record's text is built from the small helpers for names and vectors
 * and from the text of its two raycast results.
 */
#include "engine/input/PointerEventData.h"

#include <sstream>

#include "engine/core/Transform.h"
#include "engine/input/BaseRaycaster.h"

namespace engine {

namespace {
std::string Name(const GameObject* o) {
    return o ? o->transform()->path() : "none";
}
std::string Text(Vec2 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}
}  // namespace

void PointerEventData::SetPointerPress(GameObject* value) {
    // Setting the same object again must not touch lastPress: once target A is cleared, a second
    // clear would otherwise replace A with null and lose the tap count.
    if (_pointerPress.get() == value) return;
    _lastPress = _pointerPress;
    _pointerPress = value;
}

std::string PointerEventData::ToString() const {
    std::ostringstream s;
    s << "pointer " << pointerId << ": position " << Text(position) << ", delta " << Text(delta)
      << ", press position " << Text(pressPosition) << "\n"
      << "  eligibleForClick " << (eligibleForClick ? "yes" : "no") << ", clickCount " << clickCount
      << ", dragging " << (dragging ? "yes" : "no") << ", useDragThreshold "
      << (useDragThreshold ? "yes" : "no") << "\n"
      << "  enter " << Name(pointerEnter) << ", press " << Name(pointerPress()) << ", last press "
      << Name(lastPress()) << ", drag " << Name(pointerDrag) << "\n"
      << "  current raycast: " << pointerCurrentRaycast.ToString() << "\n"
      << "  press raycast: " << pointerPressRaycast.ToString();
    return s.str();
}

std::string RaycastResult::ToString() const {
    const BaseRaycaster* raycaster = module.get();
    // With the raycaster or the object missing there is no hit to describe, and the raycaster's
    // type is read below.
    if (!raycaster || !gameObject) return "none";
    std::ostringstream s;
    s << Name(gameObject) << " (" << raycaster->type().name << ", distance " << distance
      << ", layer " << sortingLayer << ", order " << sortingOrder << ", depth " << depth
      << ", index " << index << ")";
    return s.str();
}

}  // namespace engine
