// Room 066, the picture tiles: the turn of each tile's row, and the cabinet that opens only with
// every tile on its own picture.
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Levels/Level066/Level066Controller.h"
#include "game/Levels/Level066/Level066PictureButton.h"

using namespace roomstest;

TEST(Room066, TheStartPictureAndEachTurnStayInsideTheRow) {
    struct Case {
        int index, count, start, next;
    };
    const Case cases[] = {
        {0, 4, 0, 1}, {2, 4, 2, 3}, {3, 4, 3, 0},   // the last picture comes round to the first
        {0, 1, 0, 0},                               // a single picture stays
        {4, 4, 0, 0}, {9, 4, 0, 0}, {-1, 4, 0, 0},  // a start outside the row is the first picture
        {0, 0, 0, 0}, {3, 0, 0, 0},                 // no pictures at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Level066PictureButton::StartIndex(c.index, c.count), c.start)
            << "start " << c.index << " of " << c.count;
        EXPECT_EQ(Level066PictureButton::NextIndex(c.index, c.count), c.next)
            << "after " << c.index << " of " << c.count;
    }
}

TEST(Room066, TheDoorOpensOnlyWithEveryTileOnItsPicture) {
    RoomsWorld w(RoomsWorld::PlayerAt(66));
    ASSERT_TRUE(w.Enter(66));
    auto* cabinet = w.InRoom(66, "Cabinet")->GetComponent<Level066Controller>();
    ASSERT_NE(cabinet, nullptr);
    ASSERT_EQ(cabinet->buttons.size(), 3u);

    // Where each tile's own picture sits in its row; every tile has all four pictures, each
    // of a shape of its own.
    int target[3] = {-1, -1, -1};
    for (int t = 0; t < 3; ++t) {
        const Level066PictureButton& tile = *cabinet->buttons[t];
        ASSERT_EQ(tile.sprites.size(), 4u) << "tile " << t;
        for (int i = 0; i < 4; ++i) {
            if (tile.sprites[i] == tile.targetSprite) target[t] = i;
            for (int j = i + 1; j < 4; ++j) EXPECT_NE(tile.sprites[i], tile.sprites[j]);
        }
        ASSERT_GE(target[t], 0) << "tile " << t << " cannot show its picture";
        EXPECT_FALSE(tile.ShowsTarget()) << "tile " << t << " is right from the start";
    }

    // Each tile in turn on every other picture, the others right: the room stays shut.
    for (int off = 0; off < 3; ++off) {
        for (int wrong = 0; wrong < 4; ++wrong) {
            if (wrong == target[off]) continue;
            for (int t = 0; t < 3; ++t) cabinet->buttons[t]->_currentSpriteIndex = target[t];
            cabinet->buttons[off]->_currentSpriteIndex = wrong;
            EXPECT_FALSE(cabinet->Solved()) << "tile " << off << " on picture " << wrong;
            cabinet->Check();
        }
    }
    w.Run(0.2f);
    EXPECT_EQ(w.Plays("Success"), 0);
    EXPECT_TRUE(cabinet->buttons[0]->GetComponent<engine::BoxCollider2D>()->enabled());

    for (int t = 0; t < 3; ++t) cabinet->buttons[t]->_currentSpriteIndex = target[t];
    cabinet->Check();
    w.Run(1.5f);
    EXPECT_EQ(w.Plays("Success"), 1);
    for (int t = 0; t < 3; ++t)
        EXPECT_FALSE(cabinet->buttons[t]->GetComponent<engine::BoxCollider2D>()->enabled())
            << "tile " << t;
    EXPECT_EQ(w.prefs().GetInt("LEVEL066_STATE", 0), 2);
}
