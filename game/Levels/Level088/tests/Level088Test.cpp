// Room 088: the lock reads its ring from every block in turn, and only a combination as long as
// the ring can open it. Played on the real room with the lock's fields set as a test needs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level088/Level088Block.h"
#include "game/Levels/Level088/Level088Controller.h"

using namespace roomstest;

namespace {
struct Room088Lock {
    RoomsWorld w{RoomsWorld::PlayerAt(88)};
    Level088Controller* lock = nullptr;

    bool Enter() {
        if (!w.Enter(88)) return false;
        engine::GameObject* panel = w.InRoom(88, "Panel");
        lock = panel ? panel->GetComponent<Level088Controller>() : nullptr;
        if (!lock) return false;
        lock->Show();
        w.Run(1.1f);
        return true;
    }
    // The ring cut down to its first blocks, standing at `stops`.
    void Ring(const std::vector<int32_t>& stops) {
        lock->_blocks.resize(stops.size());
        for (size_t i = 0; i < stops.size(); ++i) lock->_blocks[i]->_index = stops[i];
    }
};
}  // namespace

TEST(Room088, TheRingOpensFromTheBlockItsCombinationStartsAt) {
    struct Case {
        std::vector<int32_t> stops, valid;
        int start;  // -1: stays shut
    };
    const Case cases[] = {
        {{1, 2, 3, 0}, {3, 0, 1, 2}, 2},
        {{1, 2, 3, 0}, {1, 2, 3, 0}, 0},
        {{1, 2, 3, 0}, {0, 1, 2, 3}, 3},
        {{1, 2, 3, 0}, {3, 2, 1, 0}, -1},     // the ring read the other way round
        {{1, 2, 3, 0}, {3, 0, 1}, -1},        // shorter than the ring
        {{1, 2, 3, 0}, {3, 0, 1, 2, 3}, -1},  // longer than the ring
        {{2, 2, 2, 2}, {2, 2, 2, 2}, 0},      // every start matches: the first one wins
    };
    for (const Case& c : cases) {
        Room088Lock room;
        ASSERT_TRUE(room.Enter());
        room.Ring(c.stops);
        room.lock->_validCombination = c.valid;
        room.lock->Check();
        room.w.Run(3.3f);  // the lamp, the turn upright, the wait
        const std::string what = "case with start " + std::to_string(c.start);
        EXPECT_EQ(room.lock->_completed, c.start >= 0) << what;
        EXPECT_EQ(room.w.Plays("Success"), c.start >= 0 ? 1 : 0) << what;
        if (c.start < 0) continue;
        const engine::Transform* cover = room.w.InRoom(88, "Panel/Cover")->transform();
        const engine::Transform* body = room.w.InRoom(88, "Panel/Body")->transform();
        float coverAngle = cover->localEulerAngles().z - (-45.0f * static_cast<float>(c.start));
        while (coverAngle > 180) coverAngle -= 360;
        while (coverAngle < -180) coverAngle += 360;
        EXPECT_NEAR(coverAngle, 0, 0.5) << what;
        float bodyAngle = body->localEulerAngles().z;
        if (bodyAngle > 180) bodyAngle -= 360;
        EXPECT_NEAR(bodyAngle, 0, 0.5) << what;
        room.w.Run(1.2f);
        EXPECT_EQ(room.w.prefs().GetInt("LEVEL088_STATE", 0), 2) << what;
    }
}

TEST(Room088, ASecondCheckAfterTheLockOpenedOpensNothingMore) {
    // Two slides ending after the lock has opened each ask for a check.
    Room088Lock room;
    ASSERT_TRUE(room.Enter());
    room.Ring({1, 2, 3, 0});
    room.lock->_validCombination = {3, 0, 1, 2};
    room.lock->Check();
    room.lock->Check();
    room.w.Run(0.5f);
    EXPECT_EQ(room.w.Plays("Success"), 1);
    EXPECT_EQ(room.w.Plays("DragMetal"), 1);
}
