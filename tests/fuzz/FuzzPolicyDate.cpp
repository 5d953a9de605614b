// Fuzzes the policy page's date search and the date parser. On short single-line pages the
// search must agree with the pattern run by the standard regex engine; a parsed date must format
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "game/Services/PrivacySync.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> found = PrivacySync::FindVersion(page);
    if (found) {
        if (found->empty() || found->find_first_of("\r\n") != std::string::npos) std::abort();
        if (page.find("<p>Last updated: " + *found + "</p>") == std::string_view::npos)
            std::abort();
    }
    if (size <= 256 && page.find_first_of("\r\n") == std::string_view::npos) {
        static const std::regex PATTERN(PrivacySync::VERSION_PATTERN);
        std::match_results<std::string_view::const_iterator> m;
        const bool matches = std::regex_search(page.begin(), page.end(), m, PATTERN);
        if (matches != found.has_value() || (matches && m[1].str() != *found)) std::abort();
    }
    const std::string capture = found.value_or(std::string());
    for (std::string_view text : {page, std::string_view(capture)}) {
        if (const auto date = PrivacySync::ParseDate(text)) {
            if (!date->ok() || PrivacySync::FormatDate(*date) != text) std::abort();
        }
    }
    return 0;
}
