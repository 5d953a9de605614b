// Room 098: how a zone's name says its kind (the colours first, so "YellowPointAtB" is yellow),
// and what each zone does on the way out and on the way back, on the real board.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level098/Level098Controller.h"
#include "game/Levels/Level098/Level098Pointer.h"

using namespace roomstest;
using Point = Level098Controller::Point;

TEST(Room098, AZoneIsKnownByItsNameColoursFirst) {
    struct Case {
        const char* name;
        std::optional<Point> zone;
    };
    // Names that fit two kinds fix the order of the tests: "BPointAPoint" has to come out as A, so
    // A wins over B, and both colours win over the letters. "apoint" gives none because case
    // counts.
    const Case cases[] = {
        {"APoint", Point::A},
        {"BPoint", Point::B},
        {"YellowPoint3", Point::Yellow},
        {"BluePoint", Point::Blue},
        {"YellowPointAtB", Point::Yellow},
        {"BluePointAPoint", Point::Blue},
        {"BPointAPoint", Point::A},
        {"Wall", std::nullopt},
        {"Handle", std::nullopt},
        {"apoint", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Level098Controller::ZoneOf(c.name), c.zone) << c.name;
}

TEST(Room098, EachZoneOnTheWayOutAndOnTheWayBack) {
    RoomsWorld w(RoomsWorld::PlayerAt(98));
    ASSERT_TRUE(w.Enter(98));
    auto* board = w.InRoom(98, "BoardHolder/Board")->GetComponent<Level098Controller>();
    ASSERT_NE(board, nullptr);
    board->Show();
    // Longer than SLIDE_TIME, so the board has come to rest before any position is read.
    w.Run(1.1f);
    engine::Transform* ball = w.InRoom(98, "BoardHolder/Board/Ball")->transform();
    engine::Transform* handle = w.InRoom(98, "BoardHolder/Board/Handle")->transform();
    // Read before any row moves the ball; the reset rows are measured against it.
    const engine::Vec3 start = ball->localPosition();
    // Somewhere in the top corridor clear of every zone, handle and ball together.
    const engine::Vec3 away{-0.8f, 1.375f, start.z};

    struct Case {
        Point from, zone, after;
        bool reset;
    };
    // The last row wins the room, so it comes last.
    const Case cases[] = {
        {Point::A, Point::A, Point::A, false},     {Point::A, Point::Yellow, Point::A, false},
        {Point::A, Point::Blue, Point::A, true},   {Point::A, Point::B, Point::B, false},
        {Point::B, Point::B, Point::B, false},     {Point::B, Point::Blue, Point::B, false},
        {Point::B, Point::Yellow, Point::A, true}, {Point::B, Point::A, Point::A, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " touches " +
                     std::to_string(static_cast<int>(c.zone)));
        // Each row sets its own starting goal, so it does not depend on what the row before left
        // behind.
        board->_currentPoint = c.from;
        ball->SetLocalPosition(away);
        // The handle has to move along with the ball, or the joint between them would pull the
        // ball off the chosen spot. Writing the transform directly also gets past the lock that a
        // reset row leaves on.
        handle->SetLocalPosition({away.x, away.y, handle->localPosition().z});
        w.Run(0.05f);
        // The play counts run on through the whole test, so each row compares the difference from
        // here.
        const int errors = w.Plays("Error"), pips = w.Plays("Pip");
        board->EnterPoint(c.zone);
        w.Run(0.05f);
        EXPECT_EQ(board->_currentPoint, c.after);
        EXPECT_EQ(w.Plays("Error") - errors, c.reset ? 1 : 0);
        const bool completes = c.from == Point::B && c.zone == Point::A;
        // A harmless touch still makes a sound: A touching Yellow expects one pip and no error, A
        // touching Blue one error and no pip, and B touching A neither.
        EXPECT_EQ(w.Plays("Pip") - pips, c.reset || completes ? 0 : 1);
        EXPECT_EQ(board->_completed, completes);
        if (c.reset) {
            EXPECT_NEAR(ball->localPosition().x, start.x, 1e-3f);
            EXPECT_NEAR(ball->localPosition().y, start.y, 1e-3f);
            EXPECT_TRUE(board->_pointer->Locked()) << "the finger must lift first";
        }
    }
    // Counted over all rows, so none before the winning one may have played it.
    EXPECT_EQ(w.Plays("Spell"), 1);
    EXPECT_FALSE(board->_pointer->enabled()) << "no more drags once home";
}
