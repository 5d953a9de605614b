// Room 100: which swipes match a track (45° either way, the short way round), which way a swipe
// points on the screen (straight right reads 360, which matches a track at 0), and on the real
// board: a swipe that matches two tracks takes the one listed first, and a track onto the disc is
// there only at its own quarter turn.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level100/Level100Ball.h"
#include "game/Levels/Level100/Level100Center.h"
#include "game/Levels/Level100/Level100Controller.h"

using namespace roomstest;

TEST(Room100, ASwipeMatchesATrackWithinFortyFiveDegreesTheShortWayRound) {
    struct Case {
        float swipe, track;
        bool matches;
    };
    const Case cases[] = {
        {0, 45, true},    {0, 45.1f, false},  {0, -45, true},   {0, -45.1f, false},
        {90, 90, true},   {350, 30, true},    {30, 350, true},  {359, -44, true},
        {0, 315, true},   {0, 314.9f, false}, {0, 180, false},  {180, -180, true},
        {270, -90, true}, {720, 45, true},    {90, 270, false}, {200, -160, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level100Controller::CompareAngles(c.swipe, c.track), c.matches)
            << "swipe " << c.swipe << "°, track " << c.track << "°";
}

TEST(Room100, ASwipePointsAnticlockwiseFromTheRightInZeroToThreeSixty) {
    struct Case {
        engine::Vec2 to;
        float degrees;
    };
    const Case cases[] = {
        {{40, 0.01f}, 0}, {{0, 40}, 90},     {{-40, 0}, 180},  {{0, -40}, 270},
        {{30, 30}, 45},   {{-30, -30}, 225}, {{30, -30}, 315}, {{40, 0}, 360},
    };
    const engine::Vec2 press{200, 300};
    for (const Case& c : cases)
        EXPECT_NEAR(Level100Ball::SwipeAngle(press, press + c.to), c.degrees, 0.05f)
            << c.to.x << ", " << c.to.y;
}

namespace {
struct Room100Board {
    RoomsWorld& w;
    Level100Controller* board;
    Level100Center* disc;
    engine::GameObject* ball;

    engine::GameObject* Point(const char* name) const {
        return w.InRoom(100, std::string("BoardHolder/Board/Points/") + name);
    }
    // The ball's socket and where it stands, a second after a swipe of `degrees`.
    engine::GameObject* Swipe(float degrees) {
        board->MoveBall(degrees);
        w.Run(1);
        return board->_currentBallPoint.get();
    }
};
}  // namespace

TEST(Room100, TheFirstListedOfTwoMatchingTracksWinsAndDiscTracksNeedTheirQuarterTurn) {
    RoomsWorld w(RoomsWorld::PlayerAt(100));
    ASSERT_TRUE(w.Enter(100));
    engine::GameObject* boardObject = w.InRoom(100, "BoardHolder/Board");
    ASSERT_NE(boardObject, nullptr);
    Room100Board b{w, boardObject->GetComponent<Level100Controller>(),
                   w.InRoom(100, "BoardHolder/Board/Disc")->GetComponent<Level100Center>(),
                   w.InRoom(100, "BoardHolder/Board/Ball")};
    ASSERT_NE(b.board, nullptr);
    ASSERT_NE(b.disc, nullptr);
    b.board->Show();
    w.Run(1.1f);
    ASSERT_EQ(b.board->_currentBallPoint.get(), b.Point("SW"));

    // Up the left edge and along the bottom are both exactly 45° off: the left edge is listed
    // first.
    EXPECT_EQ(b.Swipe(45), b.Point("W"));
    const engine::Vec3 at = b.ball->transform()->position();
    const engine::Vec3 w0 = b.Point("W")->transform()->position();
    EXPECT_NEAR(at.x, w0.x, 1e-3f);
    EXPECT_NEAR(at.y, w0.y, 1e-3f);
    EXPECT_TRUE(b.board->enabled()) << "ready again after the run";

    // From the left socket towards the disc: only with the disc's socket turned to face it.
    struct Case {
        int rotation;
        bool ontoDisc;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{3, false}, Case{2, true}}) {
        b.disc->_rotation = c.rotation;
        b.disc->transform()->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(c.rotation)});
        engine::GameObject* now = b.Swipe(0);
        EXPECT_EQ(now != b.Point("W"), c.ontoDisc) << "disc at " << c.rotation << " quarters";
        EXPECT_TRUE(b.board->enabled());
    }
    EXPECT_EQ(b.ball->transform()->parent(), b.disc->transform()) << "it rides with the disc";
}
