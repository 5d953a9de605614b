// The system language comes from the locale variables in gettext's order of precedence.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/web/SystemLanguage.h"
#include "engine/web/EnvGuard.h"

namespace {

// Runs a table of locale settings through engine::SystemLanguage(), one row per pass, with a new
// guard object for every row. A row gives LC_ALL, LC_MESSAGES, LANG and LANGUAGE in that order,
// then the language code expected. The function takes no arguments, so all four variables must be
// in place before it is called.
TEST(SystemLanguageTest, FollowsTheLocaleVariables) {
    using Var = std::optional<std::string>;
    // An empty optional means the variable is not set, which the table keeps apart from a variable
    // set to "".
    const Var unset;
    struct Case {
        Var lcAll, lcMessages, lang, language;
        std::string expected;
    };
    const Case cases[] = {
        {unset, unset, unset, unset, "en"},
        {unset, unset, "ru_RU.UTF-8", unset, "ru"},
        {unset, unset, "uk_UA.UTF-8", unset, "uk"},
        {unset, unset, "be_BY.UTF-8", unset, "be"},
        {unset, unset, "sr_RS@latin", unset, "sr"},
        {unset, unset, "RU", unset, "ru"},
        {unset, unset, "fil_PH", unset, "fil"},
        {unset, "ru_RU.UTF-8", "en_US.UTF-8", unset, "ru"},
        {"uk_UA.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", unset, "uk"},
        {"", "", "be_BY.UTF-8", unset, "be"},  // empty counts as unset
        {unset, unset, "de_DE.UTF-8", "ru:en", "ru"},
        {unset, unset, "en_US.UTF-8", ":uk", "uk"},
        {"ru_RU.UTF-8", unset, unset, "be_BY", "be"},
        {unset, unset, "C", "ru", "en"},  // a C locale ignores LANGUAGE, as gettext does
        {unset, unset, unset, "ru", "en"},
        {unset, unset, "C.UTF-8", unset, "en"},
        {unset, unset, "POSIX", unset, "en"},
        {unset, unset, "12_34", unset, "en"},
        {unset, unset, "ru_RU.UTF-8", "x1:??", "ru"},
    };
    for (const Case& c : cases) {
        keyhole_test::EnvGuard env;
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        env.Set("LANGUAGE", c.language);
        EXPECT_EQ(engine::SystemLanguage(), c.expected)
            << "LC_ALL=" << c.lcAll.value_or("-") << " LC_MESSAGES=" << c.lcMessages.value_or("-")
            << " LANG=" << c.lang.value_or("-") << " LANGUAGE=" << c.language.value_or("-");
    }
}

}  // namespace
