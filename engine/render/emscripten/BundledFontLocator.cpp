// The page has no font configuration: it carries DejaVu Sans (regular and bold) in its data,
// under /fonts, and every family asked for resolves to it.
#include <filesystem>
#include <system_error>

#include "engine/render/sdl/FontLocator.h"

namespace engine {

std::optional<FontMatch> FontLocator::Find(const std::string& family, bool bold) {
    (void)family;
    FontMatch match;
    match.path = bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
    match.family = "DejaVu Sans";
    match.bold = bold;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(match.path, ec)) return std::nullopt;
    return match;
}

}  // namespace engine
