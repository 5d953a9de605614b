// Room 026, the pairs: which cards stay open after a run of taps, which sounds the board plays,
// and that the board goes only once every card is open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Levels/Level026/Level026Cell.h"
#include "game/Levels/Level026/Level026Controller.h"

using namespace roomstest;

namespace room026 {
// Every card, by row and column, as the board lays them out.
const char* const CARDS[] = {"00", "01", "02", "03", "10", "11",
                             "12", "13", "20", "21", "22", "23"};

// Null when the room has no such object or the object carries no Level026Cell, so the tap loop can
// fail with the card's name.
Level026Cell* Card(RoomsWorld& w, const std::string& at) {
    engine::GameObject* card = w.InRoom(26, "Board/Card" + at);
    return card ? card->GetComponent<Level026Cell>() : nullptr;
}

// Reads the collider because `flipped` cannot tell a paired card from a waiting one: both are face
// up, but only Open switches the collider off. The card must exist.
bool IsOpen(RoomsWorld& w, const std::string& at) {
    return !w.InRoom(26, "Board/Card" + at)->GetComponent<engine::BoxCollider2D>()->enabled();
}
}  // namespace room026
using namespace room026;

TEST(Room026, PairsStayOpenAndMismatchesTurnBack) {
    struct Case {
        const char* what;
        std::vector<std::string> taps;  // a card each, a second apart (each turn over)
        std::set<std::string> open;     // the cards open for good afterwards
        const char* waiting;            // the card face up waiting for its pair, or ""
        int successes, errors;
    };
    // In "a pair after a mismatch", 00 and 01 differ, so both turn back and the slot empties (one
    // Error); 01 then waits again and 13 matches it (one Success). In "a paired card takes no tap"
    // the second 02 is skipped, since its collider is off, so 03 becomes the waiting card and
    // pairs with 20.
    const Case cases[] = {
        {"one card waits", {"00"}, {}, "00", 0, 0},
        {"a pair of stars", {"00", "12"}, {"00", "12"}, "", 1, 0},
        {"a star and a circle", {"00", "01"}, {}, "", 0, 1},
        {"after a mismatch the next card waits", {"00", "01", "13"}, {}, "13", 0, 1},
        {"a pair after a mismatch", {"00", "01", "01", "13"}, {"01", "13"}, "", 1, 1},
        {"a paired card takes no tap",
         {"02", "21", "02", "03", "20"},
         {"02", "21", "03", "20"},
         "",
         2,
         0},
        {"moons and squares", {"10", "23", "11", "22"}, {"10", "23", "11", "22"}, "", 2, 0},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that cards, sounds and the waiting slot of one case do not
        // count in the next.
        RoomsWorld w(RoomsWorld::PlayerAt(26));
        ASSERT_TRUE(w.Enter(26));
        engine::PointerEventData tap(w.scene.System<engine::EventSystem>());
        for (const std::string& at : c.taps) {
            Level026Cell* card = Card(w, at);
            ASSERT_NE(card, nullptr) << at;
            // A paired card's collider is off: a finger would not reach it.
            if (!IsOpen(w, at)) card->OnPointerClick(tap);
            // Long enough for a mismatch to finish: a turn ends 0.25 + 0.2 = 0.45 s after it
            // starts, and the turn back takes as long again, 0.9 s in all.
            w.Run(1);
        }
        for (const char* at : CARDS) {
            EXPECT_EQ(IsOpen(w, at), c.open.count(at) == 1) << c.what << ": card " << at;
            const bool waits = std::string(at) == c.waiting;
            // A mismatched card must have `flipped` cleared again, or it would still count as face
            // up; waiting and paired cards both keep it.
            EXPECT_EQ(Card(w, at)->flipped, c.open.count(at) == 1 || waits)
                << c.what << ": card " << at;
            EXPECT_EQ(w.InRoom(26, "Board/Card" + std::string(at))
                          ->transform()
                          ->children()
                          .front()
                          ->gameObject()
                          ->activeSelf(),
                      c.open.count(at) == 1 || waits)
                << c.what << ": the face of card " << at;
        }
        auto* board = w.InRoom(26, "Board")->GetComponent<Level026Controller>();
        EXPECT_EQ(board->openedCell.get(), *c.waiting ? Card(w, c.waiting) : nullptr) << c.what;
        EXPECT_EQ(w.Plays("Success"), c.successes) << c.what;
        EXPECT_EQ(w.Plays("Error"), c.errors) << c.what;
        // No case opens more than four of the twelve cards, so the saved state stays at 1; the
        // last test sees it become 2 once the board has gone.
        EXPECT_EQ(w.prefs().GetInt("LEVEL026_STATE", 0), 1) << c.what;
    }
}

// With no content a card has no picture, so both faces are null and would compare equal;
// OpenCell's check that the waiting card has a face is what makes this an Error. The cards are
// handed to the board directly, with no tap and no turn to wait for.
TEST(Room026, FacesWithoutAPictureNeverPair) {
    RoomsWorld w(RoomsWorld::PlayerAt(26));
    ASSERT_TRUE(w.Enter(26));
    auto* board = w.InRoom(26, "Board")->GetComponent<Level026Controller>();
    Level026Cell* a = Card(w, "00");
    Level026Cell* b = Card(w, "01");
    ASSERT_TRUE(board && a && b);
    a->content = nullptr;
    b->content = nullptr;
    board->OpenCell(a);
    board->OpenCell(b);
    EXPECT_FALSE(IsOpen(w, "00"));
    EXPECT_EQ(w.Plays("Error"), 1);
}

// Calls Open on the cards themselves, which goes round OpenCell, so CheckPuzzle has to be called
// by hand. The first check must return at the enabled collider of card 23, the second must find
// none.
TEST(Room026, TheBoardGoesOnlyWhenEveryCardIsOpen) {
    RoomsWorld w(RoomsWorld::PlayerAt(26));
    ASSERT_TRUE(w.Enter(26));
    auto* board = w.InRoom(26, "Board")->GetComponent<Level026Controller>();
    ASSERT_NE(board, nullptr);
    for (const char* at : CARDS)
        if (std::string(at) != "23") Card(w, at)->Open();
    board->CheckPuzzle();
    // Longer than the one second of VANISH_TIME, so a shrink started too early would show in the
    // scale.
    w.Run(1.5f);
    EXPECT_FLOAT_EQ(w.InRoom(26, "Board")->transform()->localScale().x, 1);
    EXPECT_EQ(w.prefs().GetInt("LEVEL026_STATE", 0), 1);
    Card(w, "23")->Open();
    board->CheckPuzzle();
    w.Run(3);  // the board shrinks away, then the door fades
    EXPECT_NEAR(w.InRoom(26, "Board")->transform()->localScale().x, 0, 0.001);
    EXPECT_EQ(w.prefs().GetInt("LEVEL026_STATE", 0), 2);
}
