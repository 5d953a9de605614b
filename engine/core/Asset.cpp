/*
 * Derives an asset's name from its path.
 */
#include "engine/core/Asset.h"

namespace engine {

Asset::Asset(std::string path) : _path(std::move(path)) {
    const auto slash = _path.find_last_of('/');
    std::string file = slash == std::string::npos ? _path : _path.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    // Only the last dot counts: "ui/a.b.png" gives "a.b".
    _name = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace engine
