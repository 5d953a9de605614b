// std::from_chars for floating point, also where the standard library lacks it (the libc++ of
// Debian's emscripten): the same contract, no leading whitespace or '+', the C locale.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

// strtod held to from_chars' rules; used where the library has no floating-point from_chars.
template <typename Float>
std::from_chars_result FromCharsPortable(const char* first, const char* last, Float& value) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
        *first == '\f' || *first == '\v' || *first == '+')
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    // strtod reads hexadecimal after "0x"; from_chars reads the "0" and stops.
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' &&
        (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (parsed > 1 || parsed < -1))
        return {stop, std::errc::result_out_of_range};
    value = static_cast<Float>(parsed);
    return {stop, std::errc{}};
}

template <typename Float>
std::from_chars_result FromChars(const char* first, const char* last, Float& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    return FromCharsPortable(first, last, value);
#endif
}

}  // namespace engine
