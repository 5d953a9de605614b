// Room 023, the dials: the quarter-turn ring (3 wraps to 0, and the turn from down to right goes
// the short way), the template's arrows (each shows its index and starts away from its way),
// and that the room waits for every arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "game/Levels/Level023/Level023Arrow.h"
#include "game/Levels/Level023/Level023Controller.h"

using namespace roomstest;

namespace {
// The world rotation about z brought into 0..360.
float Room023Degrees(const engine::Transform* t) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 only with the 360
    // added below.
    float a = std::fmod(t->eulerAngles().z, 360.0f);
    if (a < 0) a += 360;
    // An angle just short of a full turn is moved next to 0: 359.8 becomes about -0.2, which a
    // check for 0 within 0.5 accepts.
    return a > 359.5f ? a - 360 : a;
}
}  // namespace

TEST(Room023, EveryTapTurnsAQuarterOnAroundTheRing) {
    RoomsWorld w(RoomsWorld::PlayerAt(23));
    ASSERT_TRUE(w.Enter(23));
    auto* arrow = w.InRoom(23, "Dials/DialCircle/Arrow")->GetComponent<Level023Arrow>();
    ASSERT_NE(arrow, nullptr);
    engine::PointerEventData tap(w.scene.System<engine::EventSystem>());
    struct Case {
        int start, taps, index;
    };
    // The case {3, 2, 1} crosses the wrap, going 3, 0, 1. The starts 7 and -1 lie off the ring,
    // and one tap brings either to 0.
    const Case cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 0}, {3, 2, 1},
                          {0, 4, 0}, {2, 3, 1}, {1, 5, 2}, {7, 1, 0}, {-1, 1, 0}};
    for (const Case& c : cases) {
        arrow->rotationIndex = c.start;
        // Index and rotation are set together, so a case does not depend on where the one before
        // it left the arrow.
        arrow->transform()->SetLocalEulerAngles({0, 0, c.start * 90.0f});
        for (int i = 0; i < c.taps; ++i) {
            arrow->OnPointerClick(tap);
            // A tap during a turn is ignored, so the turn has to finish before the next one; the
            // extra 0.05 lets its completion run.
            w.Run(Level023Arrow::TURN_TIME + 0.05f);
        }
        EXPECT_EQ(arrow->rotationIndex, c.index) << "from " << c.start << ", " << c.taps << " taps";
        EXPECT_NEAR(Room023Degrees(arrow->transform()), c.index * 90.0f, 0.5f)
            << "from " << c.start << ", " << c.taps << " taps";
    }
}

TEST(Room023, FromDownTheArrowTurnsOnToRightNotBackRound) {
    RoomsWorld w(RoomsWorld::PlayerAt(23));
    ASSERT_TRUE(w.Enter(23));
    auto* arrow = w.InRoom(23, "Dials/DialTriangle/Arrow")->GetComponent<Level023Arrow>();
    // The wrap needs an arrow that starts at index 3, which this dial provides.
    ASSERT_EQ(arrow->rotationIndex, 3);
    engine::PointerEventData tap(w.scene.System<engine::EventSystem>());
    arrow->OnPointerClick(tap);
    w.Run(Level023Arrow::TURN_TIME / 2);
    const float half = Room023Degrees(arrow->transform());
    // The way on from 270 to 360 stays above 270, while a turn back to 0 would drop below it. A
    // reading over 275 therefore shows both the direction and that the arrow has left its start.
    EXPECT_GT(half, 275.0f) << "half way it stands between down and right, not near left";
    EXPECT_TRUE(arrow->locked);
    w.Run(Level023Arrow::TURN_TIME / 2 + 0.05f);
    EXPECT_FALSE(arrow->locked);
    EXPECT_NEAR(Room023Degrees(arrow->transform()), 0, 0.5f);
}

TEST(Room023, EachArrowShowsItsIndexAndStartsAwayFromItsWay) {
    RoomsWorld w(RoomsWorld::PlayerAt(23));
    ASSERT_TRUE(w.Enter(23));
    auto* dials = w.InRoom(23, "Dials")->GetComponent<Level023Controller>();
    ASSERT_NE(dials, nullptr);
    ASSERT_EQ(dials->arrows.size(), 4u);
    for (const auto& ref : dials->arrows) {
        const Level023Arrow* arrow = ref.get();
        ASSERT_NE(arrow, nullptr);
        const std::string name = arrow->transform()->parent()->gameObject()->name;
        EXPECT_GE(arrow->rotationIndex, 0) << name;
        EXPECT_LE(arrow->rotationIndex, 3) << name;
        // An arrow that started at its requiredIndex would count as solved before its first tap.
        EXPECT_NE(arrow->rotationIndex, arrow->requiredIndex) << name;
        EXPECT_NEAR(Room023Degrees(arrow->transform()), arrow->rotationIndex * 90.0f, 0.5f)
            << name << " does not show the index it starts with";
    }
}
