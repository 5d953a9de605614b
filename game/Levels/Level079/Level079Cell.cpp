#include "game/Levels/Level079/Level079Cell.h"

#include <string>
#include <utility>

#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Levels/Level079/Level079Controller.h"

KH_REGISTER(Level079Cell) {
    type.Field("links", &Level079Cell::links);
    type.Field("controller", &Level079Cell::controller);
    type.Field("_activated", &Level079Cell::_activated);
}

namespace engine {
void FieldCodec<Level079Cell::Link>::Read(const nlohmann::json& j, Level079Cell::Link& v,
                                          ReadContext& ctx, const std::string& p) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, p, "a link {\"direction\", \"cell\"}", j);
        return;
    }
    for (const auto& [key, value] : j.items()) {
        const std::string at = p + "/" + key;
        if (key == "direction")
            FieldCodec<Level079Cell::Direction>::Read(value, v.direction, ctx, at);
        else if (key == "cell")
            FieldCodec<Ref<Level079Cell>>::Read(value, v.cell, ctx, at);
        else
            ctx.Error(at, "unknown link value \"" + key + "\"");
    }
}

nlohmann::json FieldCodec<Level079Cell::Link>::Write(const Level079Cell::Link& v) {
    return {{"direction", FieldCodec<Level079Cell::Direction>::Write(v.direction)},
            {"cell", FieldCodec<Ref<Level079Cell>>::Write(v.cell)}};
}
}  // namespace engine

Level079Cell* Level079Cell::GetLinkedCell(Direction direction) const {
    for (const Link& link : links)
        if (link.direction == direction) return link.cell.get();
    return nullptr;
}

void Level079Cell::Activate(std::function<void()> callback) {
    engine::SpriteRenderer* light = _spriteRenderer();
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
    engine::KillTweens(light);
    engine::tween::Fade(light, 0, DARK_TIME);
}

void Level079Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level079Controller* board = controller.get();
    if (board && board->enabled()) board->ActivateCell(this);
}
