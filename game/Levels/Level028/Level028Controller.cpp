#include "game/Levels/Level028/Level028Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Room.h"
#include "game/Levels/Level028/Level028Button.h"

KH_REGISTER(Level028Controller) {
    type.Field("validPassword", &Level028Controller::validPassword);
    type.Field("keyIndex", &Level028Controller::keyIndex);
}

bool Level028Controller::IsNextLetter(const std::string& word, int matched,
                                      const std::string& key) {
    if (matched < 0 || matched >= static_cast<int>(word.size())) return false;
    return key.size() == 1 && word[matched] == key[0];
}

void Level028Controller::EnterKey(const std::string& key) {
    if (IsNextLetter(validPassword, keyIndex, key)) {
        if (++keyIndex >= static_cast<int>(validPassword.size())) Complete();
        return;
    }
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
