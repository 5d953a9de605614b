// Room 028, the word: which turned letters move the count on, which start the word again, and
// that a word set in the template is spelled the same way as the default one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "game/Core/LevelController.h"
#include "game/Levels/Level028/Level028Controller.h"

using namespace roomstest;

TEST(Room028, TheNextLetterIsTheWordsCharacterAtTheCountExactly) {
    struct Case {
        const char* word;
        int matched;
        const char* key;
        bool next;
    };
    const Case cases[] = {
        {"LANTERNS", 0, "L", true},
        {"LANTERNS", 0, "A", false},
        {"LANTERNS", 2, "N", true},
        {"LANTERNS", 6, "N", true},
        {"LANTERNS", 7, "S", true},
        {"LANTERNS", 0, "l", false},
        {"LANTERNS", 8, "S", false},
        {"LANTERNS", -1, "L", false},
        {"LANTERNS", 0, "LA", false},
        {"LANTERNS", 0, "", false},
        {"", 0, "L", false},
        {"OWL", 1, "W", true},
        // A word in another alphabet: its letters are whole UTF-8 characters.
        {"ФОНАРИ", 1, "О", true},
        {"ФОНАРИ", 5, "И", true},
        {"ФОНАРИ", 6, "И", false},
        {"ФОНАРИ", 0, "\xD0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level028Controller::IsNextLetter(c.word, c.matched, c.key), c.next)
            << c.word << " after " << c.matched << ": " << c.key;
}

TEST(Room028, EnterKeyCountsTheWordAndStartsAgainOnAWrongLetter) {
    RoomsWorld w(RoomsWorld::PlayerAt(28));
    ASSERT_TRUE(w.Enter(28));
    auto* board = w.InRoom(28, "Letters")->GetComponent<Level028Controller>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->validPassword, "LANTERNS");  // the template keeps the default word
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int index;  // the count after the keys
    };
    const Case cases[] = {
        {"the first four", {"L", "A", "N", "T"}, 4},
        {"a wrong third letter", {"L", "A", "T"}, 0},
        {"the wrong letter is no first letter", {"L", "A", "R", "A"}, 0},
        {"starting over after a mismatch", {"L", "X", "L", "A"}, 2},
        {"a repeated letter of the word", {"L", "L"}, 0},
        {"seven of eight, the N twice", {"L", "A", "N", "T", "E", "R", "N"}, 7},
    };
    for (const Case& c : cases) {
        board->keyIndex = 0;
        for (const std::string& k : c.keys) board->EnterKey(k);
        EXPECT_EQ(board->keyIndex, c.index) << c.what;
    }
    EXPECT_FALSE(w.game().GetCurrentLevel()->isRoomOpened());
}

TEST(Room028, AWordSetInTheTemplateOpensTheRoomAtItsLastLetter) {
    RoomsWorld w(RoomsWorld::PlayerAt(28));
    ASSERT_TRUE(w.Enter(28));
    auto* board = w.InRoom(28, "Letters")->GetComponent<Level028Controller>();
    ASSERT_NE(board, nullptr);
    board->validPassword = "ЛУНА";  // four letters, eight bytes
    for (const char* k : {"Л", "У", "Н"}) board->EnterKey(k);
    EXPECT_EQ(board->keyIndex, 3);
    EXPECT_FALSE(w.game().GetCurrentLevel()->isRoomOpened());
    board->EnterKey("А");
    EXPECT_TRUE(w.game().GetCurrentLevel()->isRoomOpened());
}
