/*
 * Scans SVG text by hand up to the end of the root start tag and works out a size in pixels from
 * what it finds there. ReadRoot fills an SvgRoot with decoded attributes, and IntrinsicSize then
 * looks up width, height and viewBox in it, so ReadRoot has to succeed first. Length and number
 * parsing share ParseFloat, which keeps non-finite values out. Failures come back as false or an
 * empty optional; where there is an error parameter, it is written only on failure.
 */
#include "engine/render/SvgHeader.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/FromChars.h"

namespace engine {

// Linear search with an exact, case-sensitive match, so the first of two attributes with the same
// name wins. The pointer refers into the attributes vector and stays valid only until that vector
// is changed.
const std::string* SvgRoot::Find(std::string_view name) const {
    for (const auto& [key, value] : attributes)
        if (key == name) return &value;
    return nullptr;
}

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// substr throws when pos is past the end, so callers must keep pos within the text. Near the end
// it returns fewer characters, which simply fail to match.
bool StartsWith(std::string_view s, size_t pos, std::string_view prefix) {
    return s.substr(pos, prefix.size()) == prefix;
}

// Skips a <!DOCTYPE ...> declaration, which may hold an internal subset in brackets and quoted
// strings containing '>'.
bool SkipDeclaration(std::string_view s, size_t& pos) {
    int bracketDepth = 0;
    char quote = 0;
    // Starts after the two characters the caller has already matched. In a subset such as
    // [<!ENTITY a "x">] the inner '>' is met at depth 1 and passed over; only one outside brackets
    // and quotes ends the declaration. pos is left alone on failure.
    for (size_t i = pos + 2; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++bracketDepth;
        } else if (c == ']') {
            --bracketDepth;
        } else if (c == '>' && bracketDepth <= 0) {
            pos = i + 1;
            return true;
        }
    }
    return false;
}

// Picks the shortest UTF-8 form: the lead byte carries the length and top bits, each following
// byte six more. 0x20AC takes the three-byte branch and gives E2 82 AC. The caller has limited cp
// to 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Attribute values may carry the five named entities and numeric character references.
std::string DecodeEntities(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '&') {
            out += v[i];
            continue;
        }
        // With no ';' left, nothing further can be a reference, so the rest is copied as it stands
        // and the loop ends.
        const size_t semi = v.find(';', i);
        if (semi == std::string_view::npos) {
            out += v.substr(i);
            break;
        }
        const std::string_view name = v.substr(i + 1, semi - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            // The size check above makes name[1] readable. "#x41" is read as 41 in base 16 and
            // gives 'A'; "#65" gives the same in base 10.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t cp = 0;
            auto [p, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // All digits must be consumed and the code point must be in the Unicode range. Empty
            // digits, stray characters and 32-bit overflow fail here too, and the reference is
            // then kept as written.
            if (ec == std::errc{} && p == digits.data() + digits.size() && cp <= 0x10FFFF)
                AppendUtf8(out, cp);
            else
                out += v.substr(i, semi - i + 1);
        } else {
            out += v.substr(i, semi - i + 1);  // unknown: kept as written
        }
        // Lands on the ';' so that the loop's own increment moves past it.
        i = semi;
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// used counts from the start of s, including a skipped '+', so callers can step over the number
// directly: "+12px" gives 12 and used 3. Infinity and NaN are refused because an infinite length
// would pass the later checks for a positive size.
bool ParseFloat(std::string_view s, float& value, size_t& used) {
    // from_chars rejects a leading '+', which SVG allows.
    size_t skip = !s.empty() && s[0] == '+' ? 1 : 0;
    auto [p, ec] = FromChars(s.data() + skip, s.data() + s.size(), value);
    if (ec != std::errc{} || !std::isfinite(value)) return false;
    used = static_cast<size_t>(p - s.data());
    return true;
}

}  // namespace

namespace Svg {

bool ReadRoot(std::string_view s, SvgRoot& out, std::string& error) {
    out.attributes.clear();
    // A UTF-8 byte order mark would otherwise be taken for text before the first element.
    size_t pos = StartsWith(s, 0, "\xEF\xBB\xBF") ? 3 : 0;
    // Steps over whatever may precede the root element. Each branch moves pos past a complete
    // construct, leaves the loop at the root's '<', or fails.
    for (;;) {
        while (pos < s.size() && IsSpace(s[pos])) ++pos;
        if (pos >= s.size()) {
            error = "not an SVG file: no root element";
            return false;
        }
        if (StartsWith(s, pos, "<?")) {
            const size_t end = s.find("?>", pos + 2);
            if (end == std::string_view::npos) {
                error = "not an SVG file: unterminated <?...?> declaration";
                return false;
            }
            // The order of these tests matters: a comment also begins with "<!", and
            // SkipDeclaration would treat an apostrophe inside it as an opening quote.
            pos = end + 2;
        } else if (StartsWith(s, pos, "<!--")) {
            const size_t end = s.find("-->", pos + 4);
            if (end == std::string_view::npos) {
                error = "not an SVG file: unterminated comment";
                return false;
            }
            pos = end + 3;
        } else if (StartsWith(s, pos, "<!")) {
            if (!SkipDeclaration(s, pos)) {
                error = "not an SVG file: unterminated <!...> declaration";
                return false;
            }
        } else if (s[pos] == '<') {
            break;
        } else {
            error = "not an SVG file: it does not start with an XML element";
            return false;
        }
    }

    ++pos;  // '<'
    const size_t nameStart = pos;
    while (pos < s.size() && !IsSpace(s[pos]) && s[pos] != '>' && s[pos] != '/') ++pos;
    std::string_view name = s.substr(nameStart, pos - nameStart);
    if (const size_t colon = name.find(':'); colon != std::string_view::npos)
        name = name.substr(colon + 1);  // <svg:svg>
    if (name != "svg") {
        error = "not an SVG file: the root element is <" + std::string(name) + ">, not <svg>";
        return false;
    }

    // Reads one key="value" pair per pass, allowing spaces around '='. Attributes read before a
    // failure stay in out, so its contents count only when the result is true.
    for (;;) {
        while (pos < s.size() && IsSpace(s[pos])) ++pos;
        if (pos >= s.size()) {
            error = "broken SVG: the <svg> start tag is not closed";
            return false;
        }
        if (s[pos] == '>' || StartsWith(s, pos, "/>")) return true;
        const size_t keyStart = pos;
        while (pos < s.size() && !IsSpace(s[pos]) && s[pos] != '=' && s[pos] != '>' &&
               s[pos] != '/')
            ++pos;
        const std::string key(s.substr(keyStart, pos - keyStart));
        while (pos < s.size() && IsSpace(s[pos])) ++pos;
        // A '/' that is not followed by '>' also ends up here, with an empty key.
        if (key.empty() || pos >= s.size() || s[pos] != '=') {
            error = "broken SVG: malformed attribute \"" + key + "\" on <svg>";
            return false;
        }
        ++pos;
        while (pos < s.size() && IsSpace(s[pos])) ++pos;
        if (pos >= s.size() || (s[pos] != '"' && s[pos] != '\'')) {
            error = "broken SVG: the value of \"" + key + "\" on <svg> is not quoted";
            return false;
        }
        const char quote = s[pos++];
        // Looks for the same kind of quote that opened the value, so the other kind, and any '>',
        // may appear inside it.
        const size_t end = s.find(quote, pos);
        if (end == std::string_view::npos) {
            error = "broken SVG: the value of \"" + key + "\" on <svg> is not closed";
            return false;
        }
        out.attributes.emplace_back(key, DecodeEntities(s.substr(pos, end - pos)));
        pos = end + 1;
    }
}

// Splits the text into a number and a unit, with spaces allowed between them, then scales by the
// unit's px factor: "12pt" is 12 * 96 / 72 = 16. Unit names are matched case-sensitively, and
// relative units such as em are refused. The sign is not checked here; IntrinsicSize does that.
std::optional<float> ParseLength(std::string_view text, std::string& error) {
    const std::string_view t = Trim(text);
    float value = 0;
    size_t used = 0;
    if (!ParseFloat(t, value, used)) {
        error = "\"" + std::string(text) + "\" is not a length";
        return std::nullopt;
    }
    const std::string_view unit = Trim(t.substr(used));
    struct Unit {
        std::string_view name;
        float px;
    };
    // CSS absolute units at 96 px per inch, as the rasteriser uses.
    static constexpr Unit UNITS[] = {{"", 1},
                                     {"px", 1},
                                     {"pt", 96.0f / 72},
                                     {"pc", 16},
                                     {"in", 96},
                                     {"cm", 96.0f / 2.54f},
                                     {"mm", 9.6f / 2.54f}};
    for (const Unit& u : UNITS)
        if (unit == u.name) return value * u.px;
    error = "\"" + std::string(text) + "\" has a unit that sprites cannot use (" +
            std::string(unit) + ")";
    return std::nullopt;
}

std::optional<std::vector<float>> ParseNumbers(std::string_view text, size_t minCount,
                                               size_t maxCount) {
    std::vector<float> out;
    size_t pos = 0;
    for (;;) {
        while (pos < text.size() && (IsSpace(text[pos]) || text[pos] == ',')) ++pos;
        if (pos >= text.size()) break;
        float v = 0;
        size_t used = 0;
        // One number beyond maxCount makes the whole list invalid instead of being dropped.
        if (!ParseFloat(text.substr(pos), v, used) || out.size() == maxCount) return std::nullopt;
        out.push_back(v);
        pos += used;
        // A number must be followed by a separator or the end, so "12px" is refused and not read
        // as 12.
        if (pos < text.size() && !IsSpace(text[pos]) && text[pos] != ',') return std::nullopt;
    }
    if (out.size() < minCount) return std::nullopt;
    return out;
}

bool IntrinsicSize(const SvgRoot& root, Vec2& size, std::string& error) {
    // Returning true with out still empty means the dimension is left to the viewBox; false means
    // a value was given but is unusable, and error is set.
    auto length = [&](const char* name, std::optional<float>& out) {
        const std::string* v = root.Find(name);
        if (!v || Trim(*v).empty() || Trim(*v).back() == '%') return true;  // from the viewBox
        std::string why;
        out = ParseLength(*v, why);
        if (!out) {
            error = std::string("the <svg> ") + name + " " + why;
            return false;
        }
        if (*out <= 0) {
            error = std::string("the <svg> ") + name + " is not positive (" + *v + ")";
            return false;
        }
        return true;
    };
    std::optional<float> w, h;
    if (!length("width", w) || !length("height", h)) return false;
    // With both dimensions given the viewBox is not looked at, so a malformed one does no harm.
    if (w && h) {
        size = {*w, *h};
        return true;
    }
    const std::string* vb = root.Find("viewBox");
    if (!vb) {
        error = "the picture has no size: give the <svg> element width and height or a viewBox";
        return false;
    }
    const auto box = ParseNumbers(*vb, 4, 4);
    // The first two numbers, the origin, may have any value. Width and height must be above zero
    // because they are divisors below.
    if (!box || (*box)[2] <= 0 || (*box)[3] <= 0) {
        error = "the <svg> viewBox \"" + *vb + "\" is not four numbers with a positive size";
        return false;
    }
    const float vw = (*box)[2], vh = (*box)[3];
    // The missing dimension keeps the viewBox's proportions: with "0 0 200 100", a width of 50
    // gives a height of 50 * 100 / 200 = 25.
    if (w)
        size = {*w, *w * vh / vw};
    else if (h)
        size = {*h * vw / vh, *h};
    else
        size = {vw, vh};
    return true;
}

}  // namespace Svg

}  // namespace engine
