/*
 * Turns layer names into bits, and names into indices and back, through the given scene's
 * LayerTable, so one name may mean different bits in different scenes. Both GetMask overloads
 * start at 0 and fold in one name at a time.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerTable.h"

namespace engine {

namespace {
int AddLayer(const LayerTable& table, int mask, std::string_view name) {
    const int layer = table.NameToLayer(name);
    if (layer < 0) {
        Log::WarningOnce("LayerMask: no layer is named \"" + std::string(name) + "\"");
        return mask;
    }
    // The shift is unsigned so that layer 31 does not run into the sign bit. Mask 1 with layer 4
    // gives 17; a repeated name changes nothing.
    return static_cast<int>(static_cast<unsigned>(mask) | (1u << layer));
}
}  // namespace

int LayerMask::GetMask(Scene& scene, std::initializer_list<std::string_view> names) {
    const LayerTable& table = scene.System<LayerTable>();
    int mask = 0;
    for (std::string_view n : names) mask = AddLayer(table, mask, n);
    return mask;
}

int LayerMask::GetMask(Scene& scene, const std::vector<std::string>& names) {
    const LayerTable& table = scene.System<LayerTable>();
    int mask = 0;
    for (const std::string& n : names) mask = AddLayer(table, mask, n);
    return mask;
}

int LayerMask::NameToLayer(Scene& scene, std::string_view name) {
    return scene.System<LayerTable>().NameToLayer(name);
}

std::string LayerMask::LayerToName(Scene& scene, int layer) {
    return scene.System<LayerTable>().LayerToName(layer);
}

}  // namespace engine
