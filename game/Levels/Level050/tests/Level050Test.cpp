// Room 050: the tiles' logic on the real room. The quarter-turn wrap, when a tile counts as in
// place, that the start holds every piece once (so the picture can be put together) with only
// one tile right, the walkthrough's moves making it whole, a swap carrying turns and pieces, and
// a swap that completes the picture sounding "Success" once and opening the room once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/Levels/Level050/Level050Cell.h"
#include "game/Levels/Level050/Level050Controller.h"

using namespace roomstest;

namespace {
const char* const TILES[] = {"00", "01", "02", "10", "11", "12", "20", "21", "22"};

struct Room050 {
    RoomsWorld w{RoomsWorld::PlayerAt(50)};
    Level050Controller* board = nullptr;
    std::map<std::string, Level050Cell*> tiles;

    bool Enter() {
        if (!w.Enter(50)) return false;
        engine::GameObject* b = w.InRoom(50, "Board");
        board = b ? b->GetComponent<Level050Controller>() : nullptr;
        for (const char* t : TILES) {
            engine::GameObject* o = w.InRoom(50, std::string("Board/Tile") + t);
            tiles[t] = o ? o->GetComponent<Level050Cell>() : nullptr;
            if (!tiles[t]) return false;
        }
        return board != nullptr;
    }
    // A tap on tile `t` through the board, then time for its shrink, turn or swap.
    void Tap(const std::string& t, float wait) {
        board->SelectCell(tiles.at(t));
        w.Run(wait);
    }
};
}  // namespace

TEST(Room050, AQuarterTurnWrapsFromThreeToUpright) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (auto [from, to] : cases) EXPECT_EQ(Level050Cell::NextIndex(from), to) << from;
}

TEST(Room050, ATileIsValidOnlyWithItsOwnPieceUpright) {
    Room050 room;
    ASSERT_TRUE(room.Enter());
    Level050Cell* tile = room.tiles.at("11");  // its own piece, upright, at the start
    Level050Cell* other = room.tiles.at("00");
    const std::shared_ptr<engine::Sprite> own = tile->requiredSprite;
    const std::shared_ptr<engine::Sprite> foreign = other->requiredSprite;
    ASSERT_TRUE(own && foreign && own != foreign);
    struct Case {
        std::shared_ptr<engine::Sprite> shown;
        int turn;
        bool valid;
    };
    const Case cases[] = {
        {own, 0, true},      {own, 1, false},     {own, 2, false},     {own, 3, false},
        {foreign, 0, false}, {foreign, 2, false}, {nullptr, 0, false},
    };
    for (const Case& c : cases) {
        tile->renderer2d->sprite = c.shown;
        tile->rotationIndex = c.turn;
        EXPECT_EQ(tile->Valid(), c.valid)
            << "turn " << c.turn << (c.shown == own ? " own" : " other");
    }
}

TEST(Room050, TheStartHoldsEveryPieceOnceIsNotWholeAndTheWalkthroughsMovesMakeItWhole) {
    Room050 room;
    ASSERT_TRUE(room.Enter());
    std::map<engine::Sprite*, int> shown;
    int valid = 0;
    for (const char* t : TILES) {
        ++shown[room.tiles.at(t)->shownSprite().get()];
        valid += room.tiles.at(t)->Valid() ? 1 : 0;
    }
    // Every piece is on the board once: swaps and turns can always put it together.
    for (const char* t : TILES) EXPECT_EQ(shown[room.tiles.at(t)->requiredSprite.get()], 1) << t;
    EXPECT_EQ(valid, 1);
    EXPECT_FALSE(room.board->Solved());

    const std::pair<const char*, const char*> moves[] = {
        {"00", "00"}, {"01", "21"}, {"10", "12"}, {"10", "10"}, {"12", "12"},
        {"20", "20"}, {"02", "22"}, {"02", "02"}, {"02", "02"},
    };
    for (auto [first, second] : moves) {
        EXPECT_FALSE(room.board->done()) << first << " " << second;
        room.Tap(first, 0.35f);
        room.Tap(second, 1.05f);
    }
    EXPECT_TRUE(room.board->Solved());
    EXPECT_TRUE(room.board->done());
}

TEST(Room050, ASwapCarriesPiecesAndTurnsAndTheLastSwapSoundsSuccessOnce) {
    Room050 room;
    ASSERT_TRUE(room.Enter());
    Level050Cell* sun = room.tiles.at("00");   // its own piece, three quarters round
    Level050Cell* lamp = room.tiles.at("22");  // the lamp's piece, half round
    const auto sunPiece = sun->shownSprite();
    const auto lampPiece = lamp->shownSprite();
    room.Tap("00", 0.35f);
    room.Tap("22", 0.35f);  // mid-swap: the pieces have changed places already
    EXPECT_EQ(sun->shownSprite(), lampPiece);
    EXPECT_EQ(lamp->shownSprite(), sunPiece);
    EXPECT_EQ(sun->rotationIndex, 2);
    EXPECT_EQ(lamp->rotationIndex, 3);
    EXPECT_TRUE(room.board->locked);  // both still growing back
    room.w.Run(0.7f);
    EXPECT_FALSE(room.board->locked);

    // Everything right but two pieces that are each other's: the last swap checks twice.
    for (const char* t : TILES) {
        Level050Cell* c = room.tiles.at(t);
        c->renderer2d->sprite = c->requiredSprite;
        c->rotationIndex = 0;
    }
    std::swap(room.tiles.at("01")->renderer2d->sprite, room.tiles.at("21")->renderer2d->sprite);
    EXPECT_FALSE(room.board->Solved());
    room.Tap("01", 0.35f);
    room.Tap("21", 1.05f);
    EXPECT_EQ(room.w.Plays("Success"), 1);
    room.w.Run(1.2f);
    EXPECT_FALSE(room.board->gameObject()->activeSelf());
    EXPECT_EQ(room.w.Plays("OpenDoor"), 1);
    room.w.Run(2);  // the door's fade: the room counts as done once it is open
    EXPECT_EQ(room.w.prefs().GetInt("LEVEL050_STATE"), 2);
    EXPECT_EQ(room.w.Plays("OpenDoor"), 1);
}
