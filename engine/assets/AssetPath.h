// Asset paths as the game writes them ("Levels/Level001", "sprites/common/Door.svg"): relative to
// the asset folder, '/'-separated, never leaving that folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetPath {
public:
    // "Levels/./Level001" -> "Levels/Level001". Refuses (nullopt, with the reason in `why`) an
    // empty path, an absolute one, a backslash or NUL, and ".." that climbs out of the folder.
    static std::optional<std::string> Normalize(std::string_view path, std::string* why = nullptr);
    // The file a folder stands for, the one of its own name inside it: "Levels/Level003" ->
    // "Levels/Level003/Level003". A path without an extension names that file when there is no
    // file beside the folder (a room keeps its template in its own folder).
    static std::string InOwnFolder(std::string_view path);
    // ".json" for "Levels/Level001.json", empty when the file name has none.
    static std::string_view Extension(std::string_view path);
    // Lower-case comparison of extensions (".SVG" is ".svg").
    static bool SameExtension(std::string_view a, std::string_view b);
};

}  // namespace engine
