// Room 046, the levers and the track: which lean steers, how far a finger leans a lever, that
// every groove runs both ways, and a table of moves played on the real room from its start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level046/Level046Lever.h"
#include "game/Levels/Level046/Level046PathPoint.h"
#include "game/Levels/Level046/Level046Platform.h"

using namespace roomstest;
using Direction = Level046PathPoint::Direction;
using Lean = Level046Lever::Lean;

// The table sits on the edges of the dead zone: exactly 4 and 356 steer nothing, while 4.01 and
// 355.9 do. 180 belongs to neither side, and -12.8 and 372.8 check that angles outside one turn
// are wrapped first.
TEST(Room046, ALeverSteersOnlyWhenPushedOverMoreThanFourDegrees) {
    struct Case {
        float z;
        Lean lean;
    };
    const Case cases[] = {
        {0, Lean::NONE},     {3, Lean::NONE},       {4, Lean::NONE},       {4.01f, Lean::LEFT},
        {12.8f, Lean::LEFT}, {25, Lean::LEFT},      {179, Lean::LEFT},     {180, Lean::NONE},
        {181, Lean::RIGHT},  {335, Lean::RIGHT},    {355.9f, Lean::RIGHT}, {356, Lean::NONE},
        {359, Lean::NONE},   {-12.8f, Lean::RIGHT}, {-3, Lean::NONE},      {372.8f, Lean::LEFT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level046Lever::LeanOf(c.z), c.lean) << "at " << c.z << " degrees";
}

// Covers both signs, a press away from the origin and the limit. From -1.3 to -2.1 is 0.8 units,
// so 12.8 degrees; 2 units would give 32 and is cut to 25, and -1.5625 lands exactly on the limit.
// The tolerance absorbs float rounding.
TEST(Room046, AFingerLeansTheLeverSixteenDegreesAUnitUpToTwentyFive) {
    struct Case {
        float press, finger, angle;
    };
    const Case cases[] = {
        {0, 0, 0},   {0, -0.5f, 8}, {0, 0.5f, -8},  {-1.3f, -2.1f, 12.8f},
        {0, -2, 25}, {0, 3, -25},   {1, 1.25f, -4}, {0, -1.5625f, 25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Level046Lever::Tilt(c.press, c.finger), c.angle, 1e-4)
            << "pressed at " << c.press << ", finger at " << c.finger;
}

namespace {
// Maps each direction to the one that undoes it, so applying it twice gives the first direction
// back.
Direction Level046Opposite(Direction d) {
    switch (d) {
        case Direction::LEFT:
            return Direction::RIGHT;
        case Direction::RIGHT:
            return Direction::LEFT;
        case Direction::TOP:
            return Direction::BOTTOM;
        case Direction::BOTTOM:
            return Direction::TOP;
    }
    // The switch handles all four enumerators, so only a value outside them gets here.
    return d;
}
}  // namespace

// Visits every child of the track and checks each connection from its own end: it has a point,
// that point leads back here, and the two positions agree with the direction. Each child must
// carry a path point, so an object of another kind placed under the track fails the test.
TEST(Room046, EveryGrooveRunsBothWaysAndLiesTheWayItsDirectionSays) {
    RoomsWorld w(RoomsWorld::PlayerAt(46));
    ASSERT_TRUE(w.Enter(46));
    engine::GameObject* track = w.InRoom(46, "Track");
    ASSERT_NE(track, nullptr);
    int grooves = 0;
    for (engine::Transform* child : track->transform()->children()) {
        auto* point = child->gameObject()->GetComponent<Level046PathPoint>();
        ASSERT_NE(point, nullptr) << child->path();
        for (const auto& c : point->connections) {
            Level046PathPoint* other = c.point.get();
            ASSERT_NE(other, nullptr) << child->path();
            // Neighbour returns the first match, so this also fails if the other point lists an
            // earlier connection that way to a different point.
            EXPECT_EQ(other->Neighbour(Level046Opposite(c.direction)), point)
                << child->path() << " to " << other->transform()->path() << " has no way back";
            // Local positions can be compared like this as long as both points have the same
            // parent.
            const engine::Vec3 a = child->localPosition(), b = other->transform()->localPosition();
            // A groove must be level or plumb within 1e-4; a slanting one fails whichever
            // direction it claims.
            const bool across = std::abs(a.y - b.y) < 1e-4f, upright = std::abs(a.x - b.x) < 1e-4f;
            switch (c.direction) {
                case Direction::LEFT:
                    EXPECT_TRUE(across && b.x < a.x) << child->path();
                    break;
                case Direction::RIGHT:
                    EXPECT_TRUE(across && b.x > a.x) << child->path();
                    break;
                case Direction::TOP:
                    EXPECT_TRUE(upright && b.y > a.y) << child->path();
                    break;
                case Direction::BOTTOM:
                    EXPECT_TRUE(upright && b.y < a.y) << child->path();
                    break;
            }
            ++grooves;
        }
    }
    EXPECT_EQ(grooves, 22);  // the eleven grooves the board draws, each counted from both ends
}

// The rows are played in order on one platform, so each starts where the one before ended, and a
// row added or removed changes the start of those after it. A row that repeats the previous point
// is a refused move: BOTTOM from Point1 finds no track and leaves the platform there.
TEST(Room046, ATableOfMovesFromTheStart) {
    RoomsWorld w(RoomsWorld::PlayerAt(46));
    ASSERT_TRUE(w.Enter(46));
    auto* platform = w.InRoom(46, "Platform")->GetComponent<Level046Platform>();
    ASSERT_NE(platform, nullptr);
    struct Move {
        Direction direction;
        const char* point;  // where the carriage is once it has come to rest
    };
    const Move moves[] = {
        {Direction::LEFT, "Point1"},    {Direction::BOTTOM, "Point1"},
        {Direction::RIGHT, "Point2"},   {Direction::RIGHT, "Point3"},
        {Direction::TOP, "Point3"},     {Direction::RIGHT, "Point4"},
        {Direction::TOP, "Point4"},     {Direction::LEFT, "Point3"},
        {Direction::LEFT, "Point2"},    {Direction::TOP, "Point6"},
        {Direction::RIGHT, "Point6"},   {Direction::LEFT, "Point5"},
        {Direction::TOP, "Point9"},     {Direction::RIGHT, "Point10"},
        {Direction::BOTTOM, "Point10"}, {Direction::RIGHT, "Point12"},
        {Direction::RIGHT, "Point12"},  {Direction::BOTTOM, "Point7"},
        {Direction::LEFT, "Point7"},    {Direction::RIGHT, "Point8"},
        {Direction::BOTTOM, "Point8"},
    };
    int step = 0;
    for (const Move& m : moves) {
        platform->Move(m.direction);
        // Slightly longer than the one second of MOVE_TIME, so the slide is over and Arrive has
        // freed the lock before the checks.
        w.Run(1.1f);
        ++step;
        ASSERT_NE(platform->currentPoint.get(), nullptr);
        EXPECT_EQ(platform->currentPoint->gameObject()->name, m.point) << "move " << step;
        // Holds for refused moves too, since Move gives the lock back when there is no neighbour.
        EXPECT_FALSE(platform->locked) << "move " << step;
        const engine::Vec3 at = platform->transform()->position();
        const engine::Vec3 socket = platform->currentPoint->transform()->position();
        EXPECT_NEAR(at.x, socket.x, 1e-4) << "move " << step;
        EXPECT_NEAR(at.y, socket.y, 1e-4) << "move " << step;
    }
    // None of the moves so far ended on the goal, so the stored state must still be 1.
    EXPECT_EQ(w.prefs().GetInt("LEVEL046_STATE", 0), 1);

    platform->Move(Direction::TOP);     // onto the gold socket: the key turns, the door opens
    platform->Move(Direction::BOTTOM);  // at once, mid-run: ignored
    // No time passes between the two calls above, so the second meets the lock and returns. Had it
    // been queued or obeyed, the point checked next would differ.
    w.Run(1.1f);
    EXPECT_EQ(platform->currentPoint->gameObject()->name, "Point11");
    // Leaves time for the key's slide of one second, which starts on arrival, and for the room to
    // open after it.
    w.Run(2.5f);
    EXPECT_EQ(w.prefs().GetInt("LEVEL046_STATE", 0), 2);
}
