// The shared on-screen code keyboard (on the scene object "KeyboardWrapper"). A lock lends it
// its code and its reaction and slides it into view; once as many characters as the code has
// are typed, the entry is checked: right runs the lock's reaction and shows "SUCCESS", wrong
// shows "ERROR"; either way the next key starts a new entry.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
class Transform;
}  // namespace engine

class KeyboardController : public engine::Behaviour {
    KH_COMPONENT(KeyboardController, engine::Behaviour)

public:
    static constexpr const char* CLEAR_KEY = "c";
    static constexpr const char* CLOSE_KEY = "x";
    static constexpr const char* SUCCESS_TEXT = "SUCCESS";
    static constexpr const char* ERROR_TEXT = "ERROR";
    // Where the panel rests out of view (local x, scale) and how long it slides.
    static constexpr float HIDDEN_X = -5;
    static constexpr float HIDDEN_SCALE = 0.5f;
    static constexpr float SLIDE_SECONDS = 1;

    engine::Ref<engine::TextLabel> passwordText;  // the entry, or "SUCCESS" / "ERROR"
    std::string validPassword;                    // compared character by character, case-sensitive
    std::string currentPassword;                  // typed so far
    std::function<void()> onValidPasswordEntered;
    std::function<void()> onInvalidPasswordEntered;
    engine::Ref<engine::Transform> keyboard;  // the panel that slides and scales
    // The lock that lent its code and reaction, while the keyboard is shown for it. A lock that
    // goes (its level is left or restarted) takes the keyboard away with it, so the next room
    // does not start under a keyboard that answers for a lock no longer there.
    engine::Ref<engine::Component> lender;

    void SetValidPassword(std::string value) { validPassword = std::move(value); }
    void SetOnValidPasswordEntered(std::function<void()> action) {
        onValidPasswordEntered = std::move(action);
    }
    void SetOnInvalidPasswordEntered(std::function<void()> action) {
        onInvalidPasswordEntered = std::move(action);
    }

    // The lock the keyboard is shown for next (null: none).
    void Lend(engine::Component* lock);
    // The label clears (the entry stays) and the panel slides into view.
    void Show();
    // Entry, label and both reactions cleared; the panel slides out of view.
    void Hide();
    // One key: "c" clears, "x" closes, anything else is typed.
    void EnterChar(const std::string& character);

protected:
    void Update() override;

private:
    bool _lent = false;  // shown for a lender
    void SetLabel(const std::string& text);
    void Slide(float x, float scale);
};
