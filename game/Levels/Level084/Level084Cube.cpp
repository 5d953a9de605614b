/*
 * Keeps a cube's countdown and shows it on the label. The controller reports each travelled link
 * to OnLinkActivated, which lowers _value for each match, and Valid is true only at exactly zero.
 * Changes to _value here are followed by OnValueChanged, or the label would show an old number.
 */
#include "game/Levels/Level084/Level084Cube.h"

#include <string>
#include <tuple>

#include "engine/render/TextLabel.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level084/Level084Node.h"

KH_REGISTER(Level084Cube) {
    type.Field("links", &Level084Cube::links);
    type.Field("defaultValue", &Level084Cube::defaultValue);
    type.Field("_textComponent", &Level084Cube::_textComponent);
    type.Field("_value", &Level084Cube::_value);
}

// The members of a link as the template writes them.
constexpr auto LEVEL084_CUBE_LINK_MEMBERS =
    std::make_tuple(Member("nodeLeft", &Level084Cube::Link::nodeLeft),
                    Member("nodeRight", &Level084Cube::Link::nodeRight));

namespace engine {
// Reading and writing share one member table, so a member added there is handled in both
// directions.
void FieldCodec<Level084Cube::Link>::Read(const nlohmann::json& j, Level084Cube::Link& v,
                                          ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "link", LEVEL084_CUBE_LINK_MEMBERS);
}

nlohmann::json FieldCodec<Level084Cube::Link>::Write(const Level084Cube::Link& v) {
    return WriteRecord(v, LEVEL084_CUBE_LINK_MEMBERS);
}
}  // namespace engine

void Level084Cube::Awake() {
    // The label must be found before the first OnValueChanged, which writes nothing without one.
    _textComponent = GetComponent<engine::TextLabel>();
    _value = defaultValue;
    OnValueChanged();
}

void Level084Cube::OnLinkActivated(const Level084Node* nodeLeft, const Level084Node* nodeRight) {
    // The loop does not stop at a match, so a link listed twice takes 3 down to 1 in one pass.
    for (const Link& link : links) {
        const Level084Node* a = link.nodeLeft.get();
        const Level084Node* b = link.nodeRight.get();
        if (!a || !b) continue;
        if ((a == nodeLeft && b == nodeRight) || (a == nodeRight && b == nodeLeft)) DecreaseValue();
    }
}

void Level084Cube::DecreaseValue() {
    // May go below zero; only Reset brings the number back up.
    --_value;
    OnValueChanged();
    Room::PlaySound("Pip");
}

void Level084Cube::Reset() {
    _value = defaultValue;
    OnValueChanged();
}

std::string Level084Cube::Label(int value) {
    if (value > 0) return std::to_string(value);
    return value == 0 ? "OK" : "X";
}

void Level084Cube::OnValueChanged() {
    if (engine::TextLabel* label = _textComponent.get()) label->text = Label(_value);
}
