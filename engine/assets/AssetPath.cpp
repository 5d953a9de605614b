/*
 * Works on path text alone and never touches the disk. Normalize reduces different spellings of a
 * path to one form, which can then serve as a cache key and be joined to a root folder. The other
 * functions split or extend such a path and expect '/' as the separator.
 */
#include "engine/assets/AssetPath.h"

#include <cctype>
#include <vector>

namespace engine {

std::optional<std::string> AssetPath::Normalize(std::string_view path, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (path.empty()) return refuse("the path is empty");
    if (path.front() == '/') return refuse("absolute paths are not asset paths");
    if (path.find('\\') != std::string_view::npos) return refuse("asset paths use '/', not '\\'");
    if (path.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");
    std::vector<std::string_view> segments;
    // Resolves one segment at a time: "a//b/./c/../d.svg" keeps a, b and c, drops c at "..", then
    // adds d.svg, giving "a/b/d.svg".
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            // "a/../../b" is refused at its second "..", when nothing is left to drop.
            if (segments.empty()) return refuse("\"..\" leads out of the asset folder");
            segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    if (segments.empty()) return refuse("the path names no file");
    std::string out;
    for (const auto& s : segments) {
        if (!out.empty()) out += '/';
        out += s;
    }
    return out;
}

std::string AssetPath::InOwnFolder(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(path) + "/" + std::string(name);
}

std::string_view AssetPath::Extension(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    // A dot at the start belongs to the name, so ".svg" has no extension, while "Door.v2.svg"
    // gives ".svg".
    if (dot == std::string_view::npos || dot == 0) return {};
    return file.substr(dot);
}

bool AssetPath::SameExtension(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace engine
