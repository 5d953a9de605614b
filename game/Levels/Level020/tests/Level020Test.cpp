// Room 020, the colour square: which balls count as alone of their kind in their row and
// column, and that the square is whole only as a Latin square; cells are child x + 5 y.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "RoomsWorld.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Levels/Level020/Level020Cell.h"
#include "game/Levels/Level020/Level020Controller.h"

using namespace roomstest;

namespace room020 {
using Grid = std::array<const char*, 5>;  // rows of ball kinds, one letter a ball
}  // namespace room020
using namespace room020;

TEST(Room020, ABallIsCorrectWhenItIsAloneOfItsKindInItsRowAndColumn) {
    RoomsWorld w(RoomsWorld::PlayerAt(20));
    ASSERT_TRUE(w.Enter(20));
    auto* square = w.InRoom(20, "Grid")->GetComponent<Level020Controller>();
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->cells.size(), 25u);
    EXPECT_EQ(square->GetCellByMatrixCoordinates(3, 1),
              w.InRoom(20, "Grid/Cell13")->GetComponent<Level020Cell>());
    EXPECT_EQ(square->GetCellByMatrixCoordinates(5, 0), nullptr);

    auto& assets = w.scene.System<engine::Assets>();
    const auto ball = [&](char kind) {
        const std::string name = kind == 'S'   ? "Star"
                                 : kind == 'T' ? "Triangle"
                                 : kind == 'Q' ? "Square"
                                 : kind == 'C' ? "Cross"
                                               : "Moon";
        return assets.Load<engine::Sprite>("Levels/Level020/sprites/Ball" + name + ".svg");
    };
    struct Case {
        const char* what;
        Grid grid;
        Grid correct;  // 'y' where the ball counts as correct
    };
    const Case cases[] = {
        {"a Latin square",
         {"STQCM", "QCMST", "MSTQC", "TQCMS", "CMSTQ"},
         {"yyyyy", "yyyyy", "yyyyy", "yyyyy", "yyyyy"}},
        // The first two balls of row 0 swapped: the row still holds one of each, but the
        // triangle meets row 3's in column 0 and the star row 2's in column 1.
        {"a swap inside a row",
         {"TSQCM", "QCMST", "MSTQC", "TQCMS", "CMSTQ"},
         {"nnyyy", "yyyyy", "ynyyy", "nyyyy", "yyyyy"}},
        {"one kind everywhere",
         {"SSSSS", "SSSSS", "SSSSS", "SSSSS", "SSSSS"},
         {"nnnnn", "nnnnn", "nnnnn", "nnnnn", "nnnnn"}},
    };
    for (const Case& c : cases) {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                square->GetCellByMatrixCoordinates(x, y)->ball->sprite = ball(c.grid[y][x]);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(square->IsCorrect(x, y), c.correct[y][x] == 'y')
                    << c.what << ": column " << x << ", row " << y;
    }
}
