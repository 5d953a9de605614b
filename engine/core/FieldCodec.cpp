/*
 * Shared helpers that read floats and colours from JSON and report mismatches in one wording.
 * ReadColor takes hex strings itself and passes everything else to ReadFloats, which reports
 * through WrongType.
 */
#include "engine/core/FieldCodec.h"

#include <cstdio>

namespace engine::codec_detail {

std::string JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_float: return "a number";
        // Signed and unsigned integers both end up here.
        default: return j.is_number() ? "an integer" : "a value";
    }
}

void WrongType(ReadContext& ctx, const std::string& path, const char* expected,
               const nlohmann::json& j) {
    ctx.Error(path, std::string("wrong type: expected ") + expected + ", found " + JsonTypeName(j));
}

bool ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount,
                ReadContext& ctx, const std::string& path, const char* expected) {
    // Anything but an array gets the count -1, which fails the minimum check below.
    const int n = j.is_array() ? static_cast<int>(j.size()) : -1;
    bool ok = n >= minCount && n <= maxCount;
    for (int i = 0; ok && i < n; ++i) ok = j[static_cast<size_t>(i)].is_number();
    if (!ok) {
        WrongType(ctx, path, expected, j);
        return false;
    }
    // Copying starts only after every element has passed, so a failed read leaves out untouched.
    for (int i = 0; i < n; ++i) out[i] = j[static_cast<size_t>(i)].get<float>();
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& out, ReadContext& ctx, const std::string& path) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string& s = j.get_ref<const std::string&>();
        // Alpha starts at 255, so the six-digit form is opaque.
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        if (s.size() == 7 && s[0] == '#')
            n = std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b);
        else if (s.size() == 9 && s[0] == '#')
            n = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a);
        if (n < 3) {
            WrongType(ctx, path, "a colour \"#rrggbb[aa]\" or [r, g, b, a]", j);
            return false;
        }
        // Bytes are scaled to 0..1: "#ff8000" gives about (1, 0.502, 0, 1).
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    // The fourth 1 serves as alpha for a three-element array. Array values are taken as they
    // stand, with no division by 255 and no clamping.
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, 4, ctx, path, "a colour \"#rrggbb[aa]\" or [r, g, b, a]"))
        return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

}  // namespace engine::codec_detail
