/*
 * Matches the links of the head cell against the arrow entries by direction and shows an arrow
 * where the linked cell is dark. The count of arrows shown is kept for Blocked, which the board
 * asks right after UpdateArrows to decide whether the run is over. The count is a snapshot: cells
 * lit later do not change it until the next call.
 */
#include "game/Levels/Level079/Level079Navigation.h"

#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "game/Core/RecordCodec.h"

KH_REGISTER(Level079Navigation) {
    type.Field("arrows", &Level079Navigation::arrows);
    type.Field("_arrowsActivated", &Level079Navigation::_arrowsActivated);
}

// The members of a arrow as the template writes them.
constexpr auto LEVEL079_NAVIGATION_ARROW_MEMBERS =
    std::make_tuple(Member("direction", &Level079Navigation::Arrow::direction),
                    Member("arrow", &Level079Navigation::Arrow::arrow));

namespace engine {
void FieldCodec<Level079Navigation::Arrow>::Read(const nlohmann::json& j,
                                                 Level079Navigation::Arrow& v, ReadContext& ctx,
                                                 const std::string& p) {
    ReadRecord(j, v, ctx, p, "arrow", LEVEL079_NAVIGATION_ARROW_MEMBERS);
}

nlohmann::json FieldCodec<Level079Navigation::Arrow>::Write(const Level079Navigation::Arrow& v) {
    return WriteRecord(v, LEVEL079_NAVIGATION_ARROW_MEMBERS);
}
}  // namespace engine

void Level079Navigation::UpdateArrows(const Level079Cell& cell) {
    for (const Arrow& entry : arrows)
        if (engine::GameObject* arrow = entry.arrow.get()) arrow->SetActive(false);
    // Everything is hidden and counted anew, so nothing carries over from the previous head.
    _arrowsActivated = 0;
    for (const Level079Cell::Link& link : cell.links) {
        const Level079Cell* next = link.cell.get();
        if (!next || next->Activated()) continue;
        for (const Arrow& entry : arrows) {
            engine::GameObject* arrow = entry.arrow.get();
            // Only arrows really shown are counted. With a dark cell to the right and a lit one
            // above, just the Right arrow shows and the count is 1; a dark neighbour with no arrow
            // for its direction adds nothing.
            if (!arrow || entry.direction != link.direction) continue;
            arrow->SetActive(true);
            ++_arrowsActivated;
        }
    }
}
