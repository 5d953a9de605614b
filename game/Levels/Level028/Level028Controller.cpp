/*
 * Counts how much of the word has been spelled, in characters and not in bytes. EnterKey asks
 * IsNextLetter about the current count: a match raises it and, at the last character, runs
 * Complete, which opens the room and disables the tiles. A mismatch zeroes it and turns the tiles
 * back.
 */
#include "game/Levels/Level028/Level028Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Room.h"
#include "game/Levels/Level028/Level028Button.h"

KH_REGISTER(Level028Controller) {
    type.Field("validPassword", &Level028Controller::validPassword);
    type.Field("keyIndex", &Level028Controller::keyIndex);
}

// "ЛУНА" is eight bytes: each lead byte starts a new string and the byte after it joins that
// string, which gives four letters.
std::vector<std::string> Level028Controller::Letters(const std::string& word) {
    std::vector<std::string> letters;
    for (unsigned char c : word) {
        // A continuation byte (10xxxxxx) belongs to the character before it.
        if ((c & 0xC0) == 0x80 && !letters.empty())
            letters.back() += static_cast<char>(c);
        else
            letters.emplace_back(1, static_cast<char>(c));
    }
    return letters;
}

bool Level028Controller::IsNextLetter(const std::string& word, int matched,
                                      const std::string& key) {
    const std::vector<std::string> letters = Letters(word);
    if (matched < 0 || matched >= static_cast<int>(letters.size())) return false;
    return letters[matched] == key;
}

void Level028Controller::EnterKey(const std::string& key) {
    if (IsNextLetter(validPassword, keyIndex, key)) {
        if (++keyIndex >= static_cast<int>(Letters(validPassword).size())) Complete();
        return;
    }
    // The wrong letter is not tried as a new first letter: L, L leaves the count at 0, not 1.
    keyIndex = 0;
    Room::PlaySound("Button");
    TurnBackEveryTile();
}

void Level028Controller::Complete() {
    Room::Open();
    for (engine::Transform* child : transform()->children())
        if (auto* tile = child->GetComponent<Level028Button>()) tile->SetEnabled(false);
}

void Level028Controller::TurnBackEveryTile() {
    for (engine::Transform* child : transform()->children())
        if (auto* tile = child->GetComponent<Level028Button>(); tile && tile->flipped)
            tile->FlipBack();
}
