// Finds font files by family name through fontconfig, so no path is tied to one distribution.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct FontMatch {
    std::string path;    // the font file
    std::string family;  // the family fontconfig settled on, which may be a substitute
    bool bold = false;   // the file itself is a bold face
};

class FontLocator {
public:
    // Best match for `family` (bold or regular face); none when fontconfig has no fonts.
    static std::optional<FontMatch> Find(const std::string& family, bool bold = false);
};

}  // namespace engine
