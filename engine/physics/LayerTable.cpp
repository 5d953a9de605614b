/*
 * Keeps the names in an array indexed by layer, an empty string marking an unnamed one.
 * SetLayerName looks a name up before storing it, so no two layers share one.
 */
#include "engine/physics/LayerTable.h"

#include "engine/core/Log.h"

namespace engine {

LayerTable::LayerTable(Scene& scene) : SceneSystem(scene) {
    _names[DEFAULT] = "Default";
    _names[1] = "TransparentFX";
    _names[IGNORE_RAYCAST] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Without this an empty name would match the first unnamed slot, layer 3 at the start.
    if (name.empty()) return -1;
    for (int i = 0; i < COUNT; ++i)
        if (_names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    static const std::string NONE;
    if (layer < 0 || layer >= COUNT) return NONE;
    return _names[static_cast<size_t>(layer)];
}

bool LayerTable::SetLayerName(int layer, std::string name) {
    if (layer <= 0 || layer >= COUNT) {
        Log::Error("layer " + std::to_string(layer) + " cannot be named \"" + name +
                   "\": layers 1..31 can be named, 0 stays \"Default\"");
        return false;
    }
    const int existing = NameToLayer(name);
    // A layer may be given its present name again. An empty name looks up as -1, so several layers
    // can be unnamed.
    if (existing >= 0 && existing != layer) {
        Log::Error("layer name \"" + name + "\" is already layer " + std::to_string(existing));
        return false;
    }
    _names[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace engine
