// Localize(key): the text of a localization key in the current language.
#pragma once

#include <string>
#include <string_view>

class StringExtensions {
public:
    // The key itself when there is no game running or no text for it.
    static std::string Localize(std::string_view key);
};
