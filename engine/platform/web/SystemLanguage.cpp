/*
 * Picks a language code from the locale variables. The first non-empty one of three sets the
 * locale and decides whether the LANGUAGE list is consulted; the first usable entry wins, then the
 * locale itself, then English.
 */
#include "engine/platform/web/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

constexpr const char* FALLBACK_LANGUAGE = "en";

// Unset and empty variables look the same to callers. The view points into the environment, so it
// must not outlive a change to it.
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

bool IsPlainLocale(std::string_view locale) {
    return locale == "C" || locale.substr(0, 2) == "C." || locale == "POSIX";
}

// "pt_BR.UTF-8@euro" -> "pt"; empty for C, POSIX or anything that is not 2-3 letters.
std::string LanguageOf(std::string_view locale) {
    if (IsPlainLocale(locale)) return {};
    const std::size_t end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    if (code.size() < 2 || code.size() > 3) return {};
    std::string result;
    for (char c : code) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return {};
        result += c;
    }
    return result;
}

}  // namespace

std::string SystemLanguage() {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(name);
        if (!locale.empty()) break;
    }
    // With no locale set, LANGUAGE is skipped too. With LANG=de_DE and LANGUAGE=x:pt_BR, "x" is
    // too short and is passed over, so "pt" is returned.
    if (!locale.empty() && !IsPlainLocale(locale)) {
        std::string_view list = Variable("LANGUAGE");
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (std::string code = LanguageOf(list.substr(0, colon)); !code.empty()) return code;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    std::string code = LanguageOf(locale);
    return code.empty() ? FALLBACK_LANGUAGE : code;
}

}  // namespace engine
