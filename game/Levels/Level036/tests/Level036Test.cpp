// Room 036, the rings: how the power grows and dies away, what counts as upright, and the rule
// that stops the rings: every ring upright at once, checked on every frame the button is up,
// coasting included.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level036/Level036Controller.h"

using namespace roomstest;

namespace {

constexpr float FRAME = 1.0f / 60;

RoomsOptions At(int hz) {
    RoomsOptions options = RoomsWorld::PlayerAt(36);
    options.frameRate = hz;
    return options;
}

struct Rings {
    explicit Rings(int hz = 60) : world(At(hz)) {}
    RoomsWorld world;
    Level036Controller* lock = nullptr;

    bool Enter() {
        if (!world.Enter(36)) return false;
        lock = world.InRoom(36, "Lock")->GetComponent<Level036Controller>();
        return lock != nullptr;
    }
    void Set(float outer, float middle, float inner, float power, bool held) {
        lock->circle00->SetLocalEulerAngles({0, 0, outer});
        lock->circle01->SetLocalEulerAngles({0, 0, middle});
        lock->circle02->SetLocalEulerAngles({0, 0, inner});
        lock->power = power;
        lock->active = held;
    }
};

}  // namespace

TEST(Room036, ThePowerGrowsWhileHeldAndDiesAwayOnceLetGo) {
    struct Case {
        float power;
        bool held;
        float next;
    };
    const Case cases[] = {
        {0, true, FRAME},
        {1, true, 1 + FRAME},
        {1.99f, true, 1.99f + FRAME},
        {2, true, 2},
        {2.01f, true, 2},  // at the top it stays there
        {2, false, 2 - FRAME},
        {FRAME / 2, false, -FRAME / 2},  // one step below 0...
        {-FRAME / 2, false, 0},          // ... which the next frame clears
        {0, false, 0},
        {5, false, 5 - FRAME},  // the walkthrough's push dies away too
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Level036Controller::NextPower(c.power, c.held, FRAME, 2), c.next, 1e-6f)
            << "power " << c.power << (c.held ? " held" : " let go");
}

TEST(Room036, ARingIsUprightWithinFiveDegreesOfTheTopWhicheverWayRound) {
    struct Case {
        float degrees;
        bool upright;
    };
    const Case cases[] = {
        {0, true},   {5, true},    {5.01f, false}, {355, true},  {354.9f, false},
        {360, true}, {365, true},  {366, false},   {-3, true},   {-6, false},
        {720, true}, {180, false}, {90, false},    {3605, true}, {-355, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level036Controller::Upright(c.degrees), c.upright) << c.degrees << " degrees";
}

TEST(Room036, TheRingsStopOnlyWithAllThreeUprightAndTheButtonUp) {
    struct Case {
        const char* what;
        float outer, middle, inner, power;
        bool held;
        bool opens;
    };
    const Case cases[] = {
        {"all three at the top, at rest", 0, 0, 0, 0, false, true},
        {"all three just inside the mark", 4, 356, 3, 0, false, true},
        {"the outer one 6 degrees off", 6, 0, 0, 0, false, false},
        {"the middle one 6 degrees off", 0, 354, 0, 0, false, false},
        {"the inner one 6 degrees off", 0, 0, 6, 0, false, false},
        {"all three at the top but the button held", 0, 0, 0, 2, true, false},
        // Let go at full power 60 degrees short: coasting, they pass the top together.
        {"coasting into place", 300, 315, 330, 2, false, true},
        // ... 150 degrees short: the coast (about 120) dies away before the top.
        {"coasting short of it", 210, 247.5f, 285, 2, false, false},
    };
    for (const Case& c : cases) {
        Rings rings;
        ASSERT_TRUE(rings.Enter()) << c.what;
        rings.Set(c.outer, c.middle, c.inner, c.power, c.held);
        rings.world.Run(3);
        EXPECT_EQ(rings.world.Plays("LiftDoors"), c.opens ? 1 : 0) << c.what;
        EXPECT_EQ(rings.lock->enabled(), !c.opens) << c.what;
        if (!c.opens && !c.held) {
            EXPECT_EQ(rings.lock->power, 0) << c.what;
        }
    }
}

TEST(Room036, TheCheckRunsOnEveryFrameOfTheCoast) {
    // Let go at full power 60 degrees before the top: the rings stop upright while the power is
    // still well above nothing, not only where the coast would have ended.
    Rings rings;
    ASSERT_TRUE(rings.Enter());
    rings.Set(300, 315, 330, 2, false);
    for (int frame = 0; frame < 120 && rings.lock->enabled(); ++frame) rings.world.Run(FRAME);
    ASSERT_FALSE(rings.lock->enabled());
    EXPECT_GT(rings.lock->power, 1);
    EXPECT_TRUE(Level036Controller::Upright(rings.lock->circle00->eulerAngles().z));
    rings.world.Run(3);
    EXPECT_EQ(rings.world.prefs().GetInt("LEVEL036_STATE", 0), 2);
}

TEST(Room036, TheRingsCoastAsFarOnEveryScreen) {
    // Let go at full power, 100 degrees off the top: the power dies away in two seconds and the
    // outer ring coasts about 119 degrees at 60 Hz; slower and faster screens turn it as far.
    float atSixty = 0;
    for (int hz : {60, 30, 144, 240}) {
        Rings rings(hz);
        ASSERT_TRUE(rings.Enter()) << hz << " Hz";
        rings.Set(100, 0, 0, 2, false);
        rings.world.Run(3);
        ASSERT_TRUE(rings.lock->enabled()) << hz << " Hz";
        const float turned = rings.lock->circle00->localEulerAngles().z;
        if (hz == 60) {
            atSixty = turned;
            EXPECT_NEAR(atSixty, 100 + 119, 1.5f);
        }
        EXPECT_NEAR(turned, atSixty, 1.5f) << hz << " Hz";
        EXPECT_NEAR(rings.lock->circle02->localEulerAngles().z, (turned - 100) / 2, 1)
            << hz << " Hz";
    }
}
