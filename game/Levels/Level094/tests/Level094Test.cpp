// Room 094: where a crystal let go between sockets settles, and how the trace counts targets and
// draws beams: two beams into one target light one target, not both, and a beam that meets
// nothing any more is not left standing from the trace before.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Levels/Level094/Level094Controller.h"
#include "game/Levels/Level094/Level094Grid.h"

using namespace roomstest;

TEST(Room094, ACrystalSettlesOnTheNearestSocketTheFirstListedOnATie) {
    RoomsWorld w(RoomsWorld::PlayerAt(94));
    ASSERT_TRUE(w.Enter(94));
    const auto* grid = w.InRoom(94, "Panel/Grid")->GetComponent<Level094Grid>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->_points.size(), 16u);

    struct Case {
        engine::Vec3 dropped;
        engine::Vec2 socket;
    };
    const Case cases[] = {
        {{0.45f, 0.45f, -1}, {0.45f, 0.45f}},    // on a socket
        {{0.05f, 0.45f, -1}, {0.45f, 0.45f}},    // a little nearer the right one
        {{-0.05f, 0.45f, -1}, {-0.45f, 0.45f}},  // a little nearer the left one
        {{0, 0.45f, -1}, {-0.45f, 0.45f}},       // halfway: the one listed first (left)
        {{-0.45f, 0, -1}, {-0.45f, 0.45f}},      // halfway up and down: the upper row is first
        {{0, 0, -1}, {-0.45f, 0.45f}},           // among four: the first of them
        {{0.3f, -0.2f, 5}, {0.45f, -0.45f}},     // depth plays no part
        {{4, 4, -1}, {1.35f, 1.35f}},            // far off the board: the nearest corner
    };
    for (const Case& c : cases) {
        const engine::Vec3 at = grid->GetGridPosition(c.dropped);
        EXPECT_FLOAT_EQ(at.x, c.socket.x) << c.dropped.x << ", " << c.dropped.y;
        EXPECT_FLOAT_EQ(at.y, c.socket.y) << c.dropped.x << ", " << c.dropped.y;
    }

    // A grid without sockets gives the origin.
    engine::GameObject* bare = w.scene.CreateObject("BareGrid");
    const auto* empty = bare->AddComponent<Level094Grid>();
    const engine::Vec3 none = empty->GetGridPosition({1, 2, 3});
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
    EXPECT_EQ(none.z, 0);
}

TEST(Room094, TwoBeamsIntoOneTargetLightOneTargetAndABeamThatMeetsNothingIsGone) {
    RoomsWorld w(RoomsWorld::PlayerAt(94));
    ASSERT_TRUE(w.EnterTestRoom(94, "Level094/tests/fixtures/Level094TwinBeams"));
    auto* panel = w.InRoom(94, "Panel")->GetComponent<Level094Controller>();
    ASSERT_NE(panel, nullptr);
    auto beam = [&](const char* name) {
        return w.InRoom(94, std::string("Panel/Beams/") + name)
            ->GetComponent<engine::SpriteRenderer>();
    };

    // Both beams from the crystal reach the top target; the right target stays dark.
    EXPECT_TRUE(beam("TwinUpLeft")->enabled());
    EXPECT_TRUE(beam("TwinUpRight")->enabled());
    EXPECT_EQ(panel->_receiversActivated, 1);
    w.Run(3);
    EXPECT_FALSE(panel->_solved);
    EXPECT_TRUE(w.InRoom(94, "Panel")->activeInHierarchy());
    EXPECT_EQ(w.Plays("Spell"), 0);
    EXPECT_NE(w.prefs().GetInt("LEVEL094_STATE"), 2);

    // The beam down the column ends on the frame; without the frame there it meets nothing in
    // reach, and once a crystal has been taken up and put back it is not drawn again.
    ASSERT_TRUE(beam("TwinDown")->enabled());
    w.InRoom(94, "Panel/Edges/Bottom")->GetComponent<engine::Collider2D>()->SetEnabled(false);
    ASSERT_EQ(w.Play("press /SceneHolder/Level094/Panel/Back\nwait 2 frames\nrelease"), "");
    EXPECT_FALSE(beam("TwinDown")->enabled());
    EXPECT_TRUE(beam("TwinUpLeft")->enabled());
    EXPECT_EQ(panel->_receiversActivated, 1);
}
