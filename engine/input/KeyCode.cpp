/*
 * Converts key codes to names and back through a single table in which a name's position is its
 * numeric code.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
// The order must match the numeric values of KeyCode: "Return" is at index 3, so it names code 3.
// Swapped entries would still compile, and both conversions would then be wrong.
constexpr std::array<std::string_view, KEY_CODE_COUNT> NAMES = {
    "None",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "RightArrow",
    "LeftArrow",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadPeriod",
    "KeypadDivide",
    "KeypadMultiply",
    "KeypadMinus",
    "KeypadPlus",
    "KeypadEnter",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Minus",
    "Equals",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "Semicolon",
    "Quote",
    "Comma",
    "Period",
    "Slash",
    "BackQuote",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range below. The unsigned char casts matter because tolower
    // is undefined for negative values.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// Out-of-range codes also read "None", so that result doesn't prove the code was 0. The view
// refers to a literal and stays valid.
std::string_view KeyCodeName(KeyCode code) {
    const int i = static_cast<int>(code);
    return i >= 0 && i < KEY_CODE_COUNT ? NAMES[static_cast<size_t>(i)] : std::string_view("None");
}

// Case is ignored, so "escape" finds Escape. The name "none" returns code 0, which differs from
// the empty result for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < KEY_CODE_COUNT; ++i)
        if (SameIgnoringCase(NAMES[static_cast<size_t>(i)], name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
