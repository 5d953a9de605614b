// Room 059: what counts as a bull's-eye: the target's centre is its collider's, offset
// included, and 0.14 from it still counts.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/Levels/Level059/Level059Minigame.h"

using namespace roomstest;

// The collider's offset moves the centre being tested while the object stays put, so an aim at the
// object's own position must miss once the offset is 0.2.
TEST(Room059, ABullsEyeIsWithinItsRadiusOfTheCollidersCentre) {
    RoomsWorld w(RoomsWorld::PlayerAt(59));
    ASSERT_TRUE(w.Enter(59));
    engine::GameObject* o = w.InRoom(59, "Target2");
    ASSERT_NE(o, nullptr);
    auto* target = o->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(target, nullptr);
    const engine::Vec3 centre = o->transform()->position();
    struct Case {
        engine::Vec2 offset;  // of the collider
        engine::Vec2 aim;     // from the target's position
        bool bull;
    };
    // The aims straddle the 0.14 radius: 0.139 along one axis hits and 0.141 misses. The aim (0.1,
    // 0.1) is about 0.1414 away, so it misses although each axis alone is within range, which
    // rules out a square test.
    const Case cases[] = {
        {{0, 0}, {0, 0}, true},       {{0, 0}, {0.139f, 0}, true},
        {{0, 0}, {0, -0.139f}, true}, {{0, 0}, {0.1f, 0.1f}, false},
        {{0, 0}, {0.141f, 0}, false}, {{0.2f, 0}, {0.2f, 0.05f}, true},
        {{0.2f, 0}, {0, 0}, false},   {{0, -0.3f}, {0, -0.4f}, true},
    };
    for (const Case& c : cases) {
        target->offset = c.offset;
        const engine::Vec3 aim{centre.x + c.aim.x, centre.y + c.aim.y, 0};
        EXPECT_EQ(Level059Minigame::IsBullsEye(*target, aim), c.bull)
            << "offset (" << c.offset.x << ", " << c.offset.y << "), aim (" << c.aim.x << ", "
            << c.aim.y << ")";
    }
}
