/*
 * Holds one cell's lit state and drives the fade of its light. Activate sets the state only when
 * the fade ends and then calls back, which lets the board chain one cell after another; Deactivate
 * clears the state first and fades afterwards. A click changes nothing here but goes to the board,
 * if that is enabled.
 */
#include "game/Levels/Level079/Level079Cell.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Core/RecordCodec.h"
#include "game/Levels/Level079/Level079Controller.h"

KH_REGISTER(Level079Cell) {
    type.Field("links", &Level079Cell::links);
    type.Field("controller", &Level079Cell::controller);
    type.Field("_activated", &Level079Cell::_activated);
}

// The members of a link as the template writes them.
constexpr auto LEVEL079_CELL_LINK_MEMBERS = std::make_tuple(
    Member("direction", &Level079Cell::Link::direction), Member("cell", &Level079Cell::Link::cell));

namespace engine {
void FieldCodec<Level079Cell::Link>::Read(const nlohmann::json& j, Level079Cell::Link& v,
                                          ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "link", LEVEL079_CELL_LINK_MEMBERS);
}

nlohmann::json FieldCodec<Level079Cell::Link>::Write(const Level079Cell::Link& v) {
    return WriteRecord(v, LEVEL079_CELL_LINK_MEMBERS);
}
}  // namespace engine

// The first link with that direction decides, even if its cell is null.
Level079Cell* Level079Cell::GetLinkedCell(Direction direction) const {
    for (const Link& link : links)
        if (link.direction == direction) return link.cell.get();
    return nullptr;
}

void Level079Cell::Activate(std::function<void()> callback) {
    engine::SpriteRenderer* light = _spriteRenderer();
    // Without a sprite there is no fade to wait for, so the callback runs before Activate returns.
    // Callers must have their own state ready by then.
    if (!light) {
        _activated = true;
        if (callback) callback();
        return;
    }
    engine::tween::Fade(light, 1, LIGHT_TIME).OnComplete([this, done = std::move(callback)] {
        _activated = true;
        if (done) done();
    });
}

void Level079Cell::Deactivate() {
    _activated = false;
    engine::SpriteRenderer* light = _spriteRenderer();
    if (!light) return;
    // Stops a fade still coming up, whose end would otherwise mark the cell lit again after it was
    // put out.
    engine::KillTweens(light);
    engine::tween::Fade(light, 0, DARK_TIME);
}

void Level079Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level079Controller* board = controller.get();
    if (board && board->enabled()) board->ActivateCell(this);
}
