// Room 087: one cell of the alchemy panel. It holds an element (or waits empty for the product
// that belongs in it); a tap on a cell that holds one selects the element for the next combine.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

class Level087Controller;
class Level087Element;

class Level087Cell : public Extra::Behaviours::CacheBehaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level087Cell, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 87;
    static constexpr float FRAME_DEPTH = -2;  // the world depth a selection frame is shown at

    engine::Ref<Level087Controller> _controller;  // the panel
    engine::Ref<Level087Element> _element;        // the element in the cell, or none
    engine::Vec3 _cachedPosition;
    bool _positionCached = false;
    bool _selected = false;

    // The cell's world position at the depth of the selection frames, worked out once.
    engine::Vec3 Position();
    void Select() { _selected = true; }
    void Deselect() { _selected = false; }
    bool Selected() const { return _selected; }
    // The element comes to live in this cell: a child of it, where it stands on screen.
    void SetElement(Level087Element* element);

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
