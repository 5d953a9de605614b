// The device's interface language, read from the locale environment the way gettext does.
#pragma once

#include <string>

namespace engine {

// A lower-case ISO 639 code such as "ru", "uk", "be" or "en". LANGUAGE (a colon-separated list)
// wins unless the locale is C/POSIX; then LC_ALL, LC_MESSAGES, LANG, the first one set.
// "en" when nothing names a language.
std::string SystemLanguage();

}  // namespace engine
