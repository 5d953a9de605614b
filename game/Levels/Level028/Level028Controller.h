// Room 028: the board of face-down letter tiles, which must be turned in the order that spells
// its word. Each turned tile enters its letter here: the next letter of the word moves the count
// on (the whole word opens the room), any other starts the word again and turns every turned
// tile face down, the wrong one with them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class Level028Controller : public engine::Behaviour {
    KH_COMPONENT(Level028Controller, engine::Behaviour)

public:
    static constexpr const char* DEFAULT_PASSWORD = "LANTERNS";

    std::string validPassword = DEFAULT_PASSWORD;  // the word, one tile's key per character
    int keyIndex = 0;                              // letters of the word matched so far

    // One turned tile's letter.
    void EnterKey(const std::string& key);
    // Whether `key` is the next letter of the word after `matched` letters (a pure rule: the
    // word's character at that place, compared exactly, case and all). Characters are UTF-8
    // ones, so a template may spell its word in any alphabet.
    static bool IsNextLetter(const std::string& word, int matched, const std::string& key);
    // The word's characters, each a UTF-8 sequence.
    static std::vector<std::string> Letters(const std::string& word);

private:
    void Complete();
    void TurnBackEveryTile();
};
