// The level base (opening once, the door, the shake, the duration) and the hint character.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "Journal.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Core/LevelController.h"
#include "game/Core/Master.h"
#include "game/Interaction/Cell.h"
#include "game/Interaction/Entity.h"
#include "game/Interaction/InventoryController.h"

using namespace flowtest;

namespace {
// Starts loading the level and steps the world until it is up. The check is EXPECT because gtest's
// ASSERT macros need a void function, so after a failed wait the caller still gets whatever
// GetCurrentLevel returns.
LevelController* EnterRoom(FlowWorld& w, int id) {
    w.game().LoadLevel(id);
    EXPECT_TRUE(w.WaitForLevel(id));
    return w.game().GetCurrentLevel();
}
}  // namespace

TEST(Level, ARoomOpensOnceEvenWhenAskedTwiceInOneFrame) {
    FlowWorld w({.levels = Rooms(8, 8)});
    LevelController* level = EnterRoom(w, 8);
    Journal journal;
    journal.Listen();
    level->OpenRoom();
    level->OpenRoom();
    EXPECT_EQ(w.Plays("OpenDoor"), 1);
    // Gives the door time to finish, so the third call meets a room that is already open rather
    // than one still opening.
    w.Run(1.2f);
    level->OpenRoom();
    EXPECT_EQ(w.Plays("OpenDoor"), 1);
    // Comparing with a one-element list checks the number of completions and the level id
    // together.
    EXPECT_EQ(journal.Only("completed"), std::vector<std::string>{"completed 8"});
    EXPECT_EQ(w.Plays("Applauds"), 1);
}

TEST(Level, TheDoorCannotBeTappedOnceTheRoomOpens) {
    FlowWorld w({.levels = Rooms(8, 8)});
    LevelController* level = EnterRoom(w, 8);
    auto* collider = level->door->GetComponent<engine::Collider2D>();
    ASSERT_TRUE(collider->enabled());
    level->OpenRoom();
    EXPECT_FALSE(collider->enabled()) << "at once, while the door still fades";
    // No frame has run since OpenRoom, so the alpha is still 1; the collider therefore went off in
    // the call itself and not at the end of the fade.
    EXPECT_EQ(level->door->color.a, 1);
}

TEST(Level, ARoomWithoutADoorCompletesAtOnce) {
    FlowWorld w({.levels = {{9, "RoomWithHint"}}});
    LevelController* level = EnterRoom(w, 9);
    level->OpenRoom();
    // Nothing is stepped between OpenRoom and these checks: without a door to fade, the completed
    // state 2 and the corridor must both be there when the call returns.
    EXPECT_EQ(w.prefs().GetInt("LEVEL009_STATE"), 2);
    EXPECT_TRUE(w.Active("/Corridor"));
}

TEST(Level, AShakeMovesTheRoomForItsDurationAndLeavesItWhereItWas) {
    FlowWorld w({.levels = Rooms(8, 8)});
    LevelController* level = EnterRoom(w, 8);
    level->Shake(1, 0.2f);
    float farthest = 0;
    // Samples every frame and keeps the largest offset, since a single sample could catch the room
    // close to its resting place.
    for (int i = 0; i < 55; ++i) {
        w.Frames(1);
        const engine::Vec3 p = level->transform()->localPosition();
        farthest = std::max(farthest, std::max(std::abs(p.x), std::abs(p.y)));
    }
    // The lower bound proves that the room moved at all; the upper one is the 0.2 passed to Shake
    // plus a little room for float rounding.
    EXPECT_GT(farthest, 0.02f);
    EXPECT_LE(farthest, 0.2f + 1e-4f);
    w.Run(0.2f);
    EXPECT_EQ(level->transform()->localPosition(), engine::Vec3(0, 0, 0));
    // The local position is back at zero while the world position has y = 1, which comes from the
    // parent. A shake that restored world coordinates into the local position would fail one of
    // the two checks.
    EXPECT_EQ(level->transform()->position(), engine::Vec3(0, 1, 0));
}

TEST(Level, TheDurationIsInWholeSecondsWithHalvesToTheEvenNeighbour) {
    FlowWorld w({.levels = Rooms(8, 8)});
    LevelController* level = EnterRoom(w, 8);
    const double now = w.scene.time().unscaledTime();
    // The two halves settle the rounding rule: 2.5 gives 2, where rounding halves up would give 3,
    // and 3.5 gives 4, where cutting off the fraction would give 3.
    const std::pair<double, int> cases[] = {{0, 0},   {0.4, 0}, {2.5, 2},
                                            {3.5, 4}, {3.6, 4}, {10, 10}};
    for (const auto& [elapsed, whole] : cases) {
        // Moving the start time back stands in for waiting. No frame runs in the loop, so the time
        // read once above stays valid for each case.
        level->_startTime = now - elapsed;
        EXPECT_EQ(level->Duration(), whole) << elapsed << " s";
    }
}

TEST(Level, ARoomCanGreetWithTheHintCharacterWhichALevelChangeSendsAway) {
    FlowWorld w({.levels = {{9, "RoomWithHint"}, {10, "Room"}}});
    EXPECT_FALSE(w.Active("/Interface/Master")) << "off until a room speaks";
    EnterRoom(w, 9);
    EXPECT_TRUE(w.Active("/Interface/Master"));
    EXPECT_EQ(w.Find("/Interface/Master/Balloon/Label")->GetComponent<engine::Text>()->text,
              w.scene.System<engine::Platform>().texts().Get("Tutorial.Intro00"));
    w.game().LoadLevel(10);
    EXPECT_FALSE(w.Active("/Interface/Master")) << "at once, without a fade";
}

TEST(Level, TheHintFadesAwayOnATapAndAShowUndoesTheFade) {
    FlowWorld w({.levels = Rooms(8, 8)});
    EnterRoom(w, 8);
    Master* master = Master::Instance();
    ASSERT_NE(master, nullptr);
    master->Show("HelpLevel100");
    ASSERT_EQ(w.Play("wait 2 frames\ntap /Interface/Master/Balloon"), "");
    w.Run(0.5f);
    EXPECT_LT(master->balloonImage->color.a, 0.9f);
    EXPECT_TRUE(w.Active("/Interface/Master"));
    master->Show("Tutorial.Intro01");  // before the fade is over
    // With the 0.5 s before it this makes 1.5 s since the tap, longer than the 1.05 s Hide gets
    // below, so a fade left running would have hidden the hint by now.
    w.Run(1);
    EXPECT_TRUE(w.Active("/Interface/Master")) << "the old fade does not hide the new hint";
    EXPECT_EQ(master->balloonImage->color.a, master->defaultBallonColor.a);
    EXPECT_EQ(master->helpLabel->color.a, master->defaultTextColor.a);
    master->Hide();
    w.Run(1.05f);
    EXPECT_FALSE(w.Active("/Interface/Master"));
}

TEST(Level, LoadingALevelEmptiesTheInventory) {
    FlowWorld w({.levels = Rooms(8, 9)});
    EnterRoom(w, 8);
    InventoryController* bar = w.game().GetInventoryController();
    ASSERT_GE(bar->cells.size(), 2u);
    // The second cell is used so that the first stays empty and GetFreeCell has a definite answer.
    Cell* cell = bar->cells[1].get();
    engine::GameObject* item = w.scene.CreateObject("Key", cell->transform());
    auto* entity = item->AddComponent<Entity>();
    cell->SetEntity(entity);
    entity->freeCell = cell;
    cell->SetSelected(true);
    ASSERT_EQ(bar->FindSelectedCell(), cell);
    ASSERT_EQ(bar->GetFreeCell(), bar->cells[0].get());

    w.game().LoadLevel(9);
    EXPECT_TRUE(cell->isEmpty());
    EXPECT_FALSE(cell->IsSelected());
    // The cell is cleared within LoadLevel, but the item's object is looked for only after a frame
    // has passed.
    w.Frames(1);
    EXPECT_EQ(w.scene.Find("Key"), nullptr) << "the item is destroyed";
    ASSERT_TRUE(w.WaitForLevel(9));
}
