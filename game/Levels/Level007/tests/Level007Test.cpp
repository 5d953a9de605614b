// Room 007 on the real game: the gauge fills only while both buttons are held, waits while one
// is let go, rests once full, and never fills when its template names only one button.
#include <gtest/gtest.h>

#include <ostream>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level007/Level007Indicator.h"

using roomstest::RoomsWorld;

namespace {
// One scripted play of the room and whether it should end with the door open.
struct Room007Case {
    const char* script;  // in the room's tests/fixtures
    bool opens;
};
// GoogleTest finds this overload by the argument's type and prints the script name for a case
// instead of its raw bytes.
void PrintTo(const Room007Case& c, std::ostream* os) {
    *os << c.script;
}
}  // namespace

class Room007 : public testing::TestWithParam<Room007Case> {};

TEST_P(Room007, TheGaugeFillsOnlyWhileBothButtonsAreHeld) {
    RoomsWorld w(RoomsWorld::PlayerAt(7));
    ASSERT_TRUE(w.Enter(7));
    EXPECT_EQ(w.PlayFile(RoomsWorld::RoomTests(7) / "fixtures" / GetParam().script), "");
    // Counting the door sound checks that the room opened and also that it opened just once.
    EXPECT_EQ(w.Plays("OpenDoor"), GetParam().opens ? 1 : 0);
    auto* gauge = w.InRoom(7, "Gauge")->GetComponent<Level007Indicator>();
    if (GetParam().opens) {
        // The last step is not clamped, so progress may end slightly above 1.
        EXPECT_GE(gauge->progress, 1);
        EXPECT_FALSE(gauge->enabled()) << "the full gauge rests";
    } else {
        EXPECT_EQ(gauge->progress, 0);
        // The gauge writes this scale only while both buttons are held, so here the 0 is still the
        // one the room was loaded with.
        EXPECT_EQ(w.InRoom(7, "Gauge/Fill")->transform()->localScale().x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, Room007,
                         testing::Values(Room007Case{"Level007Interrupted.kh", true},
                                         Room007Case{"Level007OneButton.kh", false},
                                         Room007Case{"Level007Keys.kh", true}),
                         [](const testing::TestParamInfo<Room007Case>& param) {
                             std::string name = param.param.script;
                             // Cuts the 8 characters of "Level007" and the 3 of ".kh":
                             // "Level007Keys.kh" has 15, so 4 remain from position 8, "Keys". The
                             // dot has to go because GoogleTest allows only letters, digits and
                             // underscores in these names.
                             return name.substr(8, name.size() - 11);
                         });

// BothHeld asks for exactly two buttons, so a list of one must keep progress at 0.
TEST(Room007, AGaugeThatKnowsOneButtonNeverFills) {
    RoomsWorld w(RoomsWorld::PlayerAt(7));
    ASSERT_TRUE(w.EnterTestRoom(7, "Level007/tests/fixtures/Level007OneButton"));
    EXPECT_EQ(w.PlayFile(RoomsWorld::RoomTests(7) / "fixtures/Level007BothHeld.kh"), "");
    auto* gauge = w.InRoom(7, "Gauge")->GetComponent<Level007Indicator>();
    // Makes sure the test room really names a single button; otherwise a progress of 0 could have
    // another cause.
    EXPECT_EQ(gauge->buttons.size(), 1u);
    EXPECT_EQ(gauge->progress, 0);
    EXPECT_EQ(w.Plays("OpenDoor"), 0);
}
