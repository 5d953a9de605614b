// The kit's quarter-turn tiles and their panel, played through the real pointer path: a tap
// turns a tile a quarter anticlockwise through its own positions, a tile turning takes no tap
// while the others do, and the panel looks only after a turn: a panel whose tiles all start
// right leaves once one of them has come round to its place again, and it leaves only once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KitWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/Interaction/QuarterTurnPanel.h"
#include "game/Interaction/QuarterTurnTile.h"

namespace {

// A room's tile: each finished turn has the panel look.
class QuarterTurnTestTile : public QuarterTurnTile {
    KH_COMPONENT(QuarterTurnTestTile, QuarterTurnTile)
public:
    engine::Ref<QuarterTurnPanel> panel;
    bool Locked() const { return _locked; }

protected:
    void OnStart() override { startRotation = Rotation(); }
    void OnTurned() override {
        ++turns;
        if (QuarterTurnPanel* p = panel.get()) p->Check();
    }

public:
    int turns = 0;
    int startRotation = -1;  // what the room's own start finds
};

class QuarterTurn : public ::testing::Test {
protected:
    void SetUp() override { world.Room("QuarterTurn"); }
    QuarterTurnTestTile* Tile(const std::string& name) {
        return world.Get<QuarterTurnTestTile>("/Level/QuarterTurn/" + name);
    }
    float Angle(const std::string& name) { return Tile(name)->transform()->localEulerAngles().z; }
    std::string Tap(const std::string& name) {
        return world.Play("tap /Level/QuarterTurn/" + name + "\nwait 0.45");
    }

    kit::KitWorld world{"tests/game/Interaction/rooms"};
};

}  // namespace

KH_REGISTER(QuarterTurnTestTile) {
    type.Field("panel", &QuarterTurnTestTile::panel);
}

TEST_F(QuarterTurn, ATileStartsAtItsPositionAndTurnsAQuarterATap) {
    EXPECT_NEAR(Angle("TileB"), 270, 0.01f);
    EXPECT_EQ(Tile("TileB")->startRotation, 3) << "the room's start comes after the tile's own";
    struct Case {
        int rotation;
        float angle;
    };
    // From 3 the next quarter anticlockwise is back at 0 (a whole turn, not three back).
    for (const Case c : {Case{0, 0}, Case{1, 90}, Case{2, 180}, Case{3, 270}}) {
        ASSERT_EQ(Tap("TileB"), "");
        EXPECT_EQ(Tile("TileB")->Rotation(), c.rotation);
        EXPECT_NEAR(std::fmod(Angle("TileB") + 360, 360), c.angle, 0.01f) << c.rotation;
    }
    EXPECT_EQ(world.Played("Rotate"), 4);
}

TEST_F(QuarterTurn, ATileOfTwoPositionsGoesBackAndForth) {
    ASSERT_EQ(Tap("TileC"), "");
    EXPECT_EQ(Tile("TileC")->Rotation(), 0);
    EXPECT_NEAR(Angle("TileC"), 0, 0.01f);
    ASSERT_EQ(Tap("TileC"), "");
    EXPECT_EQ(Tile("TileC")->Rotation(), 1);
    EXPECT_NEAR(Angle("TileC"), 90, 0.01f);
}

TEST_F(QuarterTurn, ATurningTileTakesNoTapWhileOthersTurnMeanwhile) {
    ASSERT_EQ(world.Play("tap /Level/QuarterTurn/TileA\ntap /Level/QuarterTurn/TileB\n"
                         "tap /Level/QuarterTurn/TileA\nwait 0.1"),
              "");
    EXPECT_TRUE(Tile("TileA")->Locked());
    EXPECT_TRUE(Tile("TileB")->Locked());
    EXPECT_EQ(Tile("TileA")->Rotation(), 1) << "the second tap came during the turn";
    EXPECT_EQ(Tile("TileB")->Rotation(), 0);
    ASSERT_EQ(world.Play("wait 0.4"), "");
    EXPECT_FALSE(Tile("TileA")->Locked());
    EXPECT_EQ(Tile("TileA")->turns, 1);
    EXPECT_EQ(world.Played("Rotate"), 2);
}

TEST_F(QuarterTurn, APanelThatStartsSolvedLeavesOnlyAfterATurnBringsATileRoundAndOnlyOnce) {
    ASSERT_EQ(world.Play("wait 0.5"), "");
    EXPECT_EQ(world.Played("Spell"), 0) << "nothing looks before a turn";
    for (int tap = 0; tap < 3; ++tap) ASSERT_EQ(Tap("TileA"), "");
    EXPECT_EQ(world.Played("Spell"), 0);
    // The last quarter of tile A and the two of tile C end on a solved panel together.
    ASSERT_EQ(world.Play("tap /Level/QuarterTurn/TileC\nwait 0.45\ntap /Level/QuarterTurn/TileA\n"
                         "tap /Level/QuarterTurn/TileC\nwait 0.45"),
              "");
    EXPECT_EQ(world.Played("Spell"), 1);
    for (const char* name : {"TileA", "TileB", "TileC"})
        EXPECT_FALSE(Tile(name)->GetComponent<engine::Collider2D>()->enabled()) << name;
    const float x = world.Find("/Level/QuarterTurn")->transform()->localPosition().x;
    ASSERT_EQ(world.Play("wait 0.9"), "");
    EXPECT_EQ(world.Played("Wind"), 0) << "the panel waits a second before it slides";
    EXPECT_NEAR(world.Find("/Level/QuarterTurn")->transform()->localPosition().x, x, 0.001f);
    ASSERT_EQ(world.Play("wait 1.2"), "");
    EXPECT_EQ(world.Played("Wind"), 1);
    EXPECT_EQ(world.Played("Success"), 1);
    EXPECT_NEAR(world.Find("/Level/QuarterTurn")->transform()->localPosition().x, 10, 0.001f);
}
