/*
 * Compares the board with the current pattern on each click and steps through the patterns in
 * order. _currentCombinationID is the shared progress: it picks the pattern to test and, once
 * raised, the pointer's next place. Sockets are read and cleared through Level061Place, so the
 * board's state stays with them. Press and release change only the button's picture; the check
 * waits for the click.
 */
#include "game/Levels/Level061/Level061Button.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level061/Level061Place.h"

KH_REGISTER(Level061Button) {
    type.Field("_trianglePoints", &Level061Button::_trianglePoints);
    type.Field("_triangleTransform", &Level061Button::_triangleTransform);
    type.Field("spriteUp", &Level061Button::spriteUp);
    type.Field("spriteDown", &Level061Button::spriteDown);
    type.Field("combinations", &Level061Button::combinations);
    type.Field("_currentCombinationID", &Level061Button::_currentCombinationID);
}

// The members of a socket as the template writes them.
constexpr auto LEVEL061_BUTTON_SOCKET_MEMBERS =
    std::make_tuple(Member("place", &Level061Button::CombinationItem::place),
                    Member("targetState", &Level061Button::CombinationItem::targetState));

// The members of a pattern as the template writes them.
constexpr auto LEVEL061_BUTTON_PATTERN_MEMBERS =
    std::make_tuple(Member("items", &Level061Button::Combination::items));

namespace engine {
// Reading and writing go through the same member tuple, so a name changed there changes in both
// directions and stored data must follow.
void FieldCodec<Level061Button::CombinationItem>::Read(const nlohmann::json& j,
                                                       Level061Button::CombinationItem& v,
                                                       ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "socket", LEVEL061_BUTTON_SOCKET_MEMBERS);
}

nlohmann::json FieldCodec<Level061Button::CombinationItem>::Write(
    const Level061Button::CombinationItem& v) {
    return WriteRecord(v, LEVEL061_BUTTON_SOCKET_MEMBERS);
}

void FieldCodec<Level061Button::Combination>::Read(const nlohmann::json& j,
                                                   Level061Button::Combination& v, ReadContext& ctx,
                                                   const std::string& p) {
    ReadRecord(j, v, ctx, p, "pattern", LEVEL061_BUTTON_PATTERN_MEMBERS);
}

nlohmann::json FieldCodec<Level061Button::Combination>::Write(
    const Level061Button::Combination& v) {
    return WriteRecord(v, LEVEL061_BUTTON_PATTERN_MEMBERS);
}
}  // namespace engine

void Level061Button::Start() {
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void Level061Button::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (engine::SpriteRenderer* face = _spriteRenderer.get(); face && spriteDown)
        face->sprite = spriteDown;
}

void Level061Button::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (engine::SpriteRenderer* face = _spriteRenderer.get(); face && spriteUp)
        face->sprite = spriteUp;
}

void Level061Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Check();
}

bool Level061Button::Check() {
    // After the last match the index equals the number of patterns, so a further call ends here
    // without a sound. With three patterns, the valid indices are 0 to 2.
    if (_currentCombinationID < 0 || _currentCombinationID >= static_cast<int>(combinations.size()))
        return false;
    const Combination& pattern = combinations[static_cast<size_t>(_currentCombinationID)];
    for (const CombinationItem& item : pattern.items) {
        const Level061Place* place = item.place.get();
        // A socket reference that resolves to nothing fails the pattern even when targetState is
        // false. A pattern with no items passes straight away.
        if (!place || place->IsActive() != item.targetState) {
            Room::PlaySound("Error");
            return false;
        }
    }
    Room::PlaySound("Success");
    // Clearing waits until the whole pattern has matched, so a failed check leaves the balls in
    // place. Marks on sockets outside the pattern stay for the next one.
    for (const CombinationItem& item : pattern.items)
        if (Level061Place* place = item.place.get()) place->Deactivate();
    ++_currentCombinationID;
    // The index is already raised here: matching pattern 0 sends the pointer to point 1. When
    // there are only as many points as patterns, the last match finds no further point and the
    // pointer stays where it is.
    if (_currentCombinationID < static_cast<int>(_trianglePoints.size()))
        if (engine::Transform* pointer = _triangleTransform.get())
            engine::tween::LocalMove(
                pointer, _trianglePoints[static_cast<size_t>(_currentCombinationID)], POINTER_TIME);
    if (_currentCombinationID >= static_cast<int>(combinations.size())) {
        // Stops the finished button from taking more taps through this collider.
        if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
        Room::Open();
    }
    Room::AdvanceHelp();
    return true;
}
