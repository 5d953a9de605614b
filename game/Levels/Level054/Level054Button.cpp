/*
 * Keeps a button's picture and its links, and answers the board's questions about them. A tap
 * changes nothing here but goes to Level054Field::SelectButton, which finds the jumper between two
 * buttons with LinkTo, sees with HasDarkJumper whether the walk can go on, and lights the button
 * with SetTurnedOn. The codec reads and writes each link as a record of its two members.
 */
#include "game/Levels/Level054/Level054Button.h"

#include <tuple>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/RecordCodec.h"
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

// The members of a link as the template writes them.
constexpr auto LEVEL054_BUTTON_LINK_MEMBERS =
    std::make_tuple(Member("linkedButton", &Level054Button::Link::linkedButton),
                    Member("jumper", &Level054Button::Link::jumper));

namespace engine {
void FieldCodec<Level054Button::Link>::Read(const nlohmann::json& j, Level054Button::Link& v,
                                            ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "link", LEVEL054_BUTTON_LINK_MEMBERS);
}

nlohmann::json FieldCodec<Level054Button::Link>::Write(const Level054Button::Link& v) {
    return WriteRecord(v, LEVEL054_BUTTON_LINK_MEMBERS);
}
}  // namespace engine

void Level054Button::Awake() {
    if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
}

const Level054Button::Link& Level054Button::LinkTo(const Level054Button* button) const {
    // A null button skips the search, as it would otherwise match a link whose linkedButton is
    // unset. Links without a jumper are passed over too, so the board can tell from the jumper
    // alone whether there is a way across.
    if (button)
        for (const Link& link : links)
            if (link.linkedButton.get() == button && link.jumper) return link;
    return emptyLink;
}

// Links without a jumper don't count as a way on, and a button with no links has none, so a walk
// that reaches it is stuck.
bool Level054Button::HasDarkJumper() const {
    for (const Link& link : links)
        if (const Level054Jumper* jumper = link.jumper.get(); jumper && !jumper->activated)
            return true;
    return false;
}

void Level054Button::SetTurnedOn(bool on) {
    turnedOn = on;
    // Looked up here as well as in Awake, so the picture can change even if no renderer has been
    // found yet.
    if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* picture = renderer.get()) {
        const std::shared_ptr<engine::Sprite>& sprite = on ? spriteOn : spriteOff;
        // With no sprite for the new state the old picture stays, though turnedOn has already
        // changed.
        if (sprite) picture->sprite = sprite;
    }
}

void Level054Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (Level054Field* board = Room::Required(*this, field, "field")) board->SelectButton(this);
}
