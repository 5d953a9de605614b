#include "game/Levels/Level054/Level054Button.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level054/Level054Field.h"
#include "game/Levels/Level054/Level054Jumper.h"

KH_REGISTER(Level054Button) {
    type.Field("emptyLink", &Level054Button::emptyLink);
    type.Field("renderer", &Level054Button::renderer);
    type.Field("spriteOn", &Level054Button::spriteOn);
    type.Field("spriteOff", &Level054Button::spriteOff);
    type.Field("turnedOn", &Level054Button::turnedOn);
    type.Field("links", &Level054Button::links);
    type.Field("field", &Level054Button::field);
}

namespace engine {
void FieldCodec<Level054Button::Link>::Read(const nlohmann::json& j, Level054Button::Link& v,
                                            ReadContext& ctx, const std::string& p) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, p, "a link {\"linkedButton\", \"jumper\"}", j);
        return;
    }
    for (const auto& [key, value] : j.items()) {
        const std::string at = p + "/" + key;
        if (key == "linkedButton")
            FieldCodec<Ref<Level054Button>>::Read(value, v.linkedButton, ctx, at);
        else if (key == "jumper")
            FieldCodec<Ref<Level054Jumper>>::Read(value, v.jumper, ctx, at);
        else
            ctx.Error(at, "unknown link value \"" + key + "\"");
    }
}

nlohmann::json FieldCodec<Level054Button::Link>::Write(const Level054Button::Link& v) {
    return {{"linkedButton", FieldCodec<Ref<Level054Button>>::Write(v.linkedButton)},
            {"jumper", FieldCodec<Ref<Level054Jumper>>::Write(v.jumper)}};
}
}  // namespace engine

void Level054Button::Awake() {
    if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
}

const Level054Button::Link& Level054Button::LinkTo(const Level054Button* button) const {
    if (button)
        for (const Link& link : links)
            if (link.linkedButton.get() == button && link.jumper) return link;
    return emptyLink;
}

bool Level054Button::HasDarkJumper() const {
    for (const Link& link : links)
        if (const Level054Jumper* jumper = link.jumper.get(); jumper && !jumper->activated)
            return true;
    return false;
}

void Level054Button::SetTurnedOn(bool on) {
    turnedOn = on;
    if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* picture = renderer.get()) {
        const std::shared_ptr<engine::Sprite>& sprite = on ? spriteOn : spriteOff;
        if (sprite) picture->sprite = sprite;
    }
}

void Level054Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (Level054Field* board = Room::Required(*this, field, "field")) board->SelectButton(this);
}
