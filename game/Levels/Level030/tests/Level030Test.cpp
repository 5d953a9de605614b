// Room 030, the panel's check: which sets of lit lamps match the drawing, and that a check that
// does not match leaves the panel as it is.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Levels/Level030/Level030Cell.h"
#include "game/Levels/Level030/Level030Controller.h"

using namespace roomstest;

namespace room030 {
Level030Cell* Lamp(RoomsWorld& w, int i) {
    return w.InRoom(30, "Panel/Cell" + std::to_string(i))->GetComponent<Level030Cell>();
}
}  // namespace room030
using namespace room030;

TEST(Room030, MatchesOnlyTheDrawingsLampsExactly) {
    RoomsWorld w(RoomsWorld::PlayerAt(30));
    ASSERT_TRUE(w.Enter(30));
    auto* panel = w.InRoom(30, "Panel")->GetComponent<Level030Controller>();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 9; ++i) ASSERT_NE(Lamp(w, i), nullptr) << i;
    struct Case {
        const char* what;
        std::set<int> lit;
        bool matches;
    };
    const Case cases[] = {
        {"the drawing", {0, 1, 4, 7, 8}, true},
        {"nothing lit", {}, false},
        {"four of five", {0, 1, 4, 7}, false},
        {"the first one missing", {1, 4, 7, 8}, false},
        {"one too many", {0, 1, 2, 4, 7, 8}, false},
        {"an extra lamp at the end", {0, 1, 4, 7, 8, 6}, false},
        {"every lamp", {0, 1, 2, 3, 4, 5, 6, 7, 8}, false},
        {"the mirror image", {1, 2, 4, 6, 7}, false},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 9; ++i) Lamp(w, i)->active = c.lit.count(i) > 0;
        EXPECT_EQ(panel->Matches(), c.matches) << c.what;
    }

    // A check that does not match changes nothing: the lamps still take taps, no fanfare.
    for (int i = 0; i < 9; ++i) Lamp(w, i)->active = i == 0;
    panel->Check();
    w.Run(1.5f);
    EXPECT_EQ(w.Plays("Success"), 0);
    EXPECT_TRUE(w.InRoom(30, "Panel/Cell0")->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(w.prefs().GetInt("LEVEL030_STATE", 0), 1);
}
