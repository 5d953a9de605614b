// Room 052, the weights: six steps and round again, and a template whose weights hang where
// their steps say (the room never moves a weight to its starting step itself).
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level052/Level052Controller.h"
#include "game/Levels/Level052/Level052Weight.h"

using namespace roomstest;

TEST(Room052, EachTapLetsTheWeightDownAStepAndTheLowestGoesBackToTheTop) {
    struct Case {
        int index, next;
    };
    const Case cases[] = {
        {0, 1}, {1, 2}, {4, 5}, {5, 0},  // six steps: the lowest comes round to the top
        {6, 0}, {-3, 0},                 // a step outside the six starts again at the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level052Weight::NextIndex(c.index), c.next) << "step " << c.index;
}

TEST(Room052, EveryWeightStartsAtTheHeightOfItsStepAndAwayFromItsNotch) {
    RoomsWorld w(RoomsWorld::PlayerAt(52));
    ASSERT_TRUE(w.Enter(52));
    auto* beam = w.InRoom(52, "Beam")->GetComponent<Level052Controller>();
    ASSERT_NE(beam, nullptr);
    ASSERT_EQ(beam->weights.size(), 3u);
    for (const auto& weight : beam->weights) {
        ASSERT_NE(weight.get(), nullptr);
        const std::string name = weight->gameObject()->name;
        EXPECT_GE(weight->heightIndex, 0) << name;
        EXPECT_LT(weight->heightIndex, Level052Weight::STEPS) << name;
        EXPECT_GE(weight->requiredIndex, 0) << name;
        EXPECT_LT(weight->requiredIndex, Level052Weight::STEPS) << name;
        EXPECT_NE(weight->heightIndex, weight->requiredIndex) << name << " starts solved";
        EXPECT_NEAR(weight->transform()->localPosition().y, weight->HeightOf(weight->heightIndex),
                    1e-4f)
            << name;
        EXPECT_EQ(weight->controller.get(), beam) << name;
    }
    EXPECT_FALSE(beam->Solved());
}
