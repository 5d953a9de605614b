// The portable floating-point parse must answer as std::from_chars does wherever the browser
// build relies on it: SVG lengths and script numbers.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "engine/core/FromChars.h"

namespace {

// The outcome of one parse in a form two parsers can be compared by: used counts the characters
// consumed from the start of the text.
struct Parsed {
    std::errc error;
    long used;
    double value;
};

Parsed Standard(const char* text) {
    double value = -7;
    const auto [p, ec] = std::from_chars(text, text + std::strlen(text), value);
    // On an error the result is replaced by the -7 marker, so whatever the parser left in the
    // variable does not count.
    return {ec, p - text, ec == std::errc{} ? value : -7};
}

Parsed Portable(const char* text) {
    double value = -7;
    const auto [p, ec] = engine::FromCharsPortable(text, text + std::strlen(text), value);
    return {ec, p - text, ec == std::errc{} ? value : -7};
}

TEST(FromChars, PortableAgreesWithTheStandardLibrary) {
    for (const char* text :
         {"12.5", "-3",  "0", "-0.25e2", "1e-3",   ".5", "5.",  "40px", "3mm",  "1.5.2", "+1", " 1",
          "",     "abc", "-", "0x10",    "-0x1p3", "1e", "2e+", "inf",  "-nan", "1e400"}) {
        SCOPED_TRACE(text);
        const Parsed want = Standard(text);
        const Parsed got = Portable(text);
        EXPECT_EQ(got.error, want.error);
        // Invalid input is compared by its error alone. An overflow such as "1e400" is a different
        // error, so its consumed length still has to match.
        if (want.error != std::errc::invalid_argument) {
            EXPECT_EQ(got.used, want.used);
        }
        // A NaN differs from itself, so "-nan" skips the value check, which could not pass; its
        // error and length are still compared.
        if (want.error == std::errc{} && want.value == want.value) {
            EXPECT_DOUBLE_EQ(got.value, want.value);
        }
    }
}

TEST(FromChars, PortableReadsFloatsAndLeavesTheValueOnFailure) {
    float value = 9;
    const char* text = "0.1";
    EXPECT_EQ(engine::FromCharsPortable(text, text + 3, value).ec, std::errc{});
    EXPECT_FLOAT_EQ(value, 0.1f);
    const char* bad = "x1";
    EXPECT_EQ(engine::FromCharsPortable(bad, bad + 2, value).ec, std::errc::invalid_argument);
    // Still the 0.1 of the first parse: the failed one must leave the caller's variable alone.
    EXPECT_FLOAT_EQ(value, 0.1f);
}

}  // namespace
