/*
 * Turns a tap on a cell into a selection on the panel, and gives the panel the spot where the
 * selection frame belongs.
 */
#include "game/Levels/Level087/Level087Cell.h"

#include "engine/core/Transform.h"
#include "game/Core/Room.h"
#include "game/Levels/Level087/Level087Controller.h"
#include "game/Levels/Level087/Level087Element.h"

KH_REGISTER(Level087Cell) {
    type.Field("_controller", &Level087Cell::_controller);
    type.Field("_element", &Level087Cell::_element);
    type.Field("_cachedPosition", &Level087Cell::_cachedPosition);
    type.Field("_positionCached", &Level087Cell::_positionCached);
    type.Field("_selected", &Level087Cell::_selected);
}

engine::Vec3 Level087Cell::Position() {
    // Only the first call reads the transform, so a later move of the cell is not followed. A cell
    // at (1.5, 2, 0) yields (1.5, 2, -2).
    if (!_positionCached) {
        const engine::Vec3 at = transform()->position();
        _cachedPosition = {at.x, at.y, FRAME_DEPTH};
        _positionCached = true;
    }
    return _cachedPosition;
}

void Level087Cell::SetElement(Level087Element* element) {
    _element = element;
    if (element) element->SetParent(transform());
}

void Level087Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level087Element* element = _element.get();
    // A tap on an empty cell does nothing at all, not even advance the help.
    if (!element) return;
    if (Level087Controller* panel = Room::Required(*this, _controller, "_controller"))
        panel->SelectElement(element);
    Room::AdvanceHelp();
}
