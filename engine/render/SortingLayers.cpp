/*
 * Keeps the layer list free of repeats and turns a renderer's layer name into its position in that
 * list.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void SortingLayers::SetLayers(const std::vector<std::string>& backToFront) {
    _layers.clear();
    for (const auto& name : backToFront)
        if (std::find(_layers.begin(), _layers.end(), name) == _layers.end())
            _layers.push_back(name);
    // Looked up only once the list is final: "Sky", "Front" becomes "Default", "Sky", "Front" with
    // index 0, while "Sky", "Default" keeps its order and gives index 1.
    auto it = std::find(_layers.begin(), _layers.end(), DEFAULT);
    if (it == _layers.end()) it = _layers.insert(_layers.begin(), std::string(DEFAULT));
    _defaultIndex = static_cast<int>(it - _layers.begin());
}

int SortingLayers::IndexOf(std::string_view name) const {
    if (name.empty()) return _defaultIndex;
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i] == name) return static_cast<int>(i);
    Log::WarningOnce("unknown sorting layer \"" + std::string(name) + "\": drawn on \"Default\"");
    return _defaultIndex;
}

}  // namespace engine
