/*
 * Grows the entered text and compares it with the code after each symbol: a full match ends the
 * puzzle, a matching beginning goes on, anything else clears it. The text stays full after
 * success, so LitCount keeps its final value.
 */
#include "game/Levels/Level063/Level063Controller.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"
#include "game/Levels/Level063/Level063Button.h"

KH_REGISTER(Level063Controller) {
    type.Field("_buttons", &Level063Controller::_buttons);
    type.Field("validPassword", &Level063Controller::validPassword);
    type.Field("_currentPasswordBuilder", &Level063Controller::_currentPasswordBuilder);
}

void Level063Controller::Enter(const std::string& symb) {
    _currentPasswordBuilder += symb;
    if (_currentPasswordBuilder == validPassword) {
        // Solved: the panel takes no more symbols.
        for (const auto& button : _buttons) {
            Level063Button* b = button.get();
            if (!b) continue;
            b->SetEnabled(false);
            if (auto* collider = b->GetComponent<engine::BoxCollider2D>())
                collider->SetEnabled(false);
        }
        Room::PlaySound("Success");
        Room::Open();
        return;
    }
    // A full match has already returned, so equal length here means a wrong code. With code "abc",
    // "ab" goes on, while "ac" differs at its second character and is cleared.
    const bool tooLong = _currentPasswordBuilder.size() >= validPassword.size();
    const bool offCode =
        validPassword.compare(0, _currentPasswordBuilder.size(), _currentPasswordBuilder) != 0;
    if (tooLong || offCode) {
        _currentPasswordBuilder.clear();
        Room::PlaySound("Error");
    } else {
        Room::PlaySound("Button");
    }
}
