// Room 005 on the real game: the fridge slides only right, only to its border, audibly only while
// it moves, presses the floor button once, and gives its lent sound source back with the room.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level005/Level005Fridge.h"

using roomstest::RoomsWorld;

TEST(Room005, TheFridgeSlidesOnlyRightAndOnlyToItsBorder) {
    RoomsWorld w(RoomsWorld::PlayerAt(5));
    ASSERT_TRUE(w.Enter(5));
    auto* fridge = w.InRoom(5, "Fridge")->GetComponent<Level005Fridge>();
    ASSERT_TRUE(fridge);
    const float start = fridge->transform()->position().x;
    engine::AudioSource* drag = fridge->_dragSoundSource.get();
    ASSERT_TRUE(drag) << "the fridge holds its drag sound";
    EXPECT_TRUE(drag->loop());

    EXPECT_EQ(w.PlayFile(RoomsWorld::RoomTests(5) / "fixtures/Level005Tilts.kh"), "");
    EXPECT_EQ(fridge->transform()->position().x, start);
    EXPECT_EQ(drag->volume(), 0);

    // Tilted right it slides at its speed, audibly, onto the button and on to its border.
    const float step = fridge->speed / 60;
    ASSERT_EQ(w.Play("tilt right\nwait 10 frames"), "");
    EXPECT_NEAR(fridge->transform()->position().x, start + 9 * step, step * 1.01f);
    EXPECT_EQ(drag->volume(), 1);
    ASSERT_EQ(w.Play("tilt right\nwait until sound Button played timeout 3\nwait 3"), "");
    const float x = fridge->transform()->position().x;
    EXPECT_GT(x, fridge->rightBorder);
    EXPECT_LE(x, fridge->rightBorder + step * 1.01f) << "at most one step beyond the border";
    EXPECT_EQ(drag->volume(), 0) << "silent once it no longer moves";
    EXPECT_EQ(fridge->transform()->position().y, -0.83f + 1);

    // The button counts once: slid off it and back on, nothing happens again.
    EXPECT_TRUE(fridge->activated);
    fridge->transform()->SetPosition({start, fridge->transform()->position().y, 0});
    w.Run(0.2f);
    fridge->transform()->SetPosition({x, fridge->transform()->position().y, 0});
    w.Run(0.2f);
    EXPECT_EQ(w.Plays("Button"), 1);
    EXPECT_EQ(w.Plays("OpenDoor"), 1);
    EXPECT_TRUE(w.InRoom(5, "FloorButton/Down")->activeSelf());

    // The lent source goes back to the pool with the room.
    w.game().ShowMainMenu();
    w.Run(2);
    EXPECT_FALSE(drag->isPlaying());
}
