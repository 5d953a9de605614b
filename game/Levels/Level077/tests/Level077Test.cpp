// Room 077: which side one piece lies on of another, and when a piece let go beside a neighbour
// of another group joins it, on the real room.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level077/Level077Controller.h"
#include "game/Levels/Level077/Level077Group.h"
#include "game/Levels/Level077/Level077Part.h"

using roomstest::RoomsWorld;

namespace {
// GoogleTest prints a parameter through a PrintTo found by the argument's namespace, so the struct
// and its printer have to stay in the same one. Without the printer a failed case would show raw
// bytes instead of its angle.
struct Room077Side {
    float degrees;  // direction from the link piece to the element piece
    Level077Part::Position side;
};
void PrintTo(const Room077Side& c, std::ostream* os) {
    *os << c.degrees << " degrees";
}

struct Room077Drop {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    engine::Vec2 fromThree;  // where piece 4 is let go, from piece 3 (it belongs right of it)
    float depth;             // the local depth of piece 4's group
    bool joins;
};
void PrintTo(const Room077Drop& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class Room077Sides : public testing::TestWithParam<Room077Side> {};

// The element is set 1.05 from the link piece in the given direction: 90 degrees gives (0.3, 0.85)
// from (0.3, -0.2). The link piece is off the origin on purpose of the check: a side worked out
// from the element's position alone would not pass.
TEST_P(Room077Sides, EachSideHasAWindowOfFifteenDegreesEitherWay) {
    const float rad = GetParam().degrees * engine::DEG2RAD;
    const engine::Vec3 link{0.3f, -0.2f, 0};
    const engine::Vec3 element =
        link + engine::Vec3{1.05f * std::cos(rad), 1.05f * std::sin(rad), 0};
    EXPECT_EQ(Level077Part::GetPosition(element, link), GetParam().side);
}

using Side = Level077Part::Position;
// The cases lie 0.1 degree inside and outside the window edges, not on them, where rounding in cos
// and sin could tip the result either way. 194.9 is the same direction as -165.1, so the Left
// window is tested across the jump at 180 degrees, as the Right one is across zero.
INSTANTIATE_TEST_SUITE_P(
    Rooms, Room077Sides,
    testing::Values(Room077Side{0, Side::Right}, Room077Side{14.9f, Side::Right},
                    Room077Side{15.1f, Side::Middle}, Room077Side{-14.9f, Side::Right},
                    Room077Side{-15.1f, Side::Middle}, Room077Side{45, Side::Middle},
                    Room077Side{74.9f, Side::Middle}, Room077Side{75.1f, Side::Top},
                    Room077Side{90, Side::Top}, Room077Side{104.9f, Side::Top},
                    Room077Side{105.1f, Side::Middle}, Room077Side{165.1f, Side::Left},
                    Room077Side{180, Side::Left}, Room077Side{194.9f, Side::Left},
                    Room077Side{195.1f, Side::Middle}, Room077Side{255.1f, Side::Bottom},
                    Room077Side{270, Side::Bottom}, Room077Side{284.9f, Side::Bottom},
                    Room077Side{285.1f, Side::Middle}));

class Room077Drops : public testing::TestWithParam<Room077Drop> {};

TEST_P(Room077Drops, APieceJoinsItsNeighbourOnlyOnItsSideAndCloseEnough) {
    RoomsWorld w(RoomsWorld::PlayerAt(77));
    ASSERT_TRUE(w.Enter(77));
    auto* board = w.InRoom(77, "Holder/Board")->GetComponent<Level077Controller>();
    board->Show();
    w.Run(1.2f);
    // Only pieces 3 and 4 stay on the board: no other neighbour is near.
    for (const char* away : {"Holder/Board/Group0", "Holder/Board/Group1", "Holder/Board/Group4"})
        w.InRoom(77, away)->transform()->Translate({20, 20, 0});
    engine::GameObject* loose = w.InRoom(77, "Holder/Board/Group3");
    auto* four = w.InRoom(77, "Holder/Board/Group3/Piece4")->GetComponent<Level077Part>();
    // A copy taken before the join. The final check measures against it, so it also proves that
    // piece 3 stays put and piece 4 is the one that moves.
    const engine::Vec3 three = w.InRoom(77, "Holder/Board/Group2/Piece3")->transform()->position();
    const engine::Vec2 at = GetParam().fromThree;
    // The whole group is moved, not the piece, so the offset is right only while Piece4 sits at
    // its group's origin.
    loose->transform()->SetPosition({three.x + at.x, three.y + at.y, 0});
    engine::Vec3 local = loose->transform()->localPosition();
    // Depth is set last and in local terms, because SetPosition above writes all three world
    // coordinates and would overwrite it.
    local.z = GetParam().depth;
    loose->transform()->SetLocalPosition(local);

    four->FindLinks();
    // A joined group hands its piece over and goes inactive, so the loose group's own active flag
    // tells whether the join took place.
    EXPECT_EQ(loose->activeSelf(), !GetParam().joins);
    EXPECT_EQ(w.Plays("Cloth"), GetParam().joins ? 1 : 0);
    if (GetParam().joins) {
        const engine::Vec3 joined = four->transform()->position();
        EXPECT_NEAR(joined.x, three.x + 1.05f, 1e-4f) << "snapped right beside piece 3";
        EXPECT_NEAR(joined.y, three.y, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Room077Drops,
    testing::Values(Room077Drop{"Beside", {1.05f, 0}, -0.1f, true},
                    Room077Drop{"TiltedWithinTheWindow", {1.05f, 0.25f}, -0.1f, true},
                    Room077Drop{"TiltedPastTheWindow", {1.05f, 0.35f}, -0.1f, false},
                    Room077Drop{"AlmostTwoUnitsAway", {1.95f, 0}, -0.1f, true},
                    Room077Drop{"PastTwoUnits", {2.05f, 0}, -0.1f, false},
                    Room077Drop{"OnTheWrongSide", {0, 1.05f}, -0.1f, false},
                    // Each press brings a group nearer; the depth never counts in the distance.
                    Room077Drop{"PressedManyTimes", {1.95f, 0}, -3.0f, true}),
    [](const testing::TestParamInfo<Room077Drop>& param) { return param.param.name; });
