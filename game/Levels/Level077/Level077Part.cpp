/*
 * Decides whether a released piece lies on the right side of a neighbour, and close enough, to
 * join it. FindLinks checks each link by group, direction and distance and leaves the joining to
 * the controller, which calls back into SetGroup for the pieces that change hands.
 */
#include "game/Levels/Level077/Level077Part.h"

#include <cmath>
#include <string>
#include <tuple>

#include "engine/core/Transform.h"
#include "game/Core/RecordCodec.h"
#include "game/Levels/Level077/Level077Controller.h"
#include "game/Levels/Level077/Level077Group.h"

KH_REGISTER(Level077Part) {
    type.Field("links", &Level077Part::links);
    type.Field("id", &Level077Part::id);
    type.Field("group", &Level077Part::group);
}

// The members of a link as the template writes them.
constexpr auto LEVEL077_PART_LINK_MEMBERS = std::make_tuple(
    Member("position", &Level077Part::Link::position), Member("part", &Level077Part::Link::part));

namespace engine {
void FieldCodec<Level077Part::Link>::Read(const nlohmann::json& j, Level077Part::Link& v,
                                          ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "link", LEVEL077_PART_LINK_MEMBERS);
}

nlohmann::json FieldCodec<Level077Part::Link>::Write(const Level077Part::Link& v) {
    return WriteRecord(v, LEVEL077_PART_LINK_MEMBERS);
}
}  // namespace engine

// Names the side of the link piece on which this one lies: straight above gives 90 and Top.
// Directions outside the four windows give Middle.
Level077Part::Position Level077Part::GetPosition(engine::Vec3 elementPosition,
                                                 engine::Vec3 linkPosition) {
    // The direction from the link piece to this one, counter-clockwise from +x, in 0..360.
    const float phi =
        std::atan2(linkPosition.y - elementPosition.y, linkPosition.x - elementPosition.x) *
            57.29578f +
        180.0f;
    const auto near = [phi](float line) {
        return phi >= line - SIDE_WINDOW && phi <= line + SIDE_WINDOW;
    };
    if (near(90)) return Position::Top;
    if (near(180)) return Position::Left;
    if (near(270)) return Position::Bottom;
    // Right straddles the wrap from 360 to 0, so it needs a test at each end.
    if (phi <= SIDE_WINDOW || phi >= 360 - SIDE_WINDOW) return Position::Right;
    return Position::Middle;
}

void Level077Part::FindLinks() {
    for (const Link& link : links) {
        Level077Part* neighbour = link.part.get();
        // Read afresh for every link, because a merge made by an earlier link may have put this
        // piece in another group.
        Level077Group* mine = group.get();
        if (!neighbour || !mine) continue;
        Level077Group* theirs = neighbour->group.get();
        if (!theirs || theirs == mine) continue;
        // World positions, as the two pieces hang under different groups and their local ones
        // don't compare. They are also read anew, since a merge can shift this piece.
        const engine::Vec3 here = transform()->position();
        const engine::Vec3 there = neighbour->transform()->position();
        if (GetPosition(here, there) != link.position) continue;
        const float dx = here.x - there.x;
        const float dy = here.y - there.y;
        // Depth is left out: a pressed group is drawn nearer, which must not count as distance.
        if (std::sqrt(dx * dx + dy * dy) > LINK_DISTANCE) continue;
        if (Level077Controller* board = mine->controller.get()) board->MergeGroups(theirs, mine);
    }
}

// Sets the piece's own link and parent, keeping its place in the scene. The groups' parts lists
// are MergeGroups' task, and Arrange snaps the piece in afterwards.
void Level077Part::SetGroup(Level077Group* targetGroup) {
    group = targetGroup;
    if (targetGroup) transform()->SetParent(targetGroup->transform(), true);
}
