// The three mouse buttons of one frame: whether each went down or up, and its pointer record.
#pragma once

#include <array>

#include "engine/input/PointerEventData.h"

namespace engine {

struct MouseButtonEventData {
    // Starts as no change with no record, so both queries below answer false until SetButtonState
    // fills the entry.
    PointerEventData::FramePressState buttonState = PointerEventData::FramePressState::NotChanged;
    // A borrowed pointer: the struct neither creates nor frees the record.
    PointerEventData* buttonData = nullptr;

    bool PressedThisFrame() const {
        // A press and release within one frame counts here and in ReleasedThisFrame, so a quick
        // click is seen as both.
        return buttonState == PointerEventData::FramePressState::Pressed ||
               buttonState == PointerEventData::FramePressState::PressedAndReleased;
    }
    bool ReleasedThisFrame() const {
        return buttonState == PointerEventData::FramePressState::Released ||
               buttonState == PointerEventData::FramePressState::PressedAndReleased;
    }
};

class MouseState {
public:
    using Button = PointerEventData::InputButton;

    MouseButtonEventData& GetButtonState(Button button) {
        // The enumerators double as array indices: Left 0, Right 1, Middle 2. A fourth button
        // would need a larger array.
        return _buttons[static_cast<size_t>(button)];
    }
    void SetButtonState(Button button, PointerEventData::FramePressState state,
                        PointerEventData* data) {
        _buttons[static_cast<size_t>(button)] = {state, data};
    }
    bool AnyPressesThisFrame() const {
        for (const auto& b : _buttons)
            if (b.PressedThisFrame()) return true;
        return false;
    }
    bool AnyReleasesThisFrame() const {
        for (const auto& b : _buttons)
            if (b.ReleasedThisFrame()) return true;
        return false;
    }

private:
    std::array<MouseButtonEventData, 3> _buttons{};
};

}  // namespace engine
