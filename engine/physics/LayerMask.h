// Layer masks for physics queries and collision filtering: bit n stands for layer n.
//   int beams = LayerMask::GetMask(scene(), {"Default"});
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

struct LayerMask {
    static constexpr int ALL = -1;
    static constexpr int NONE = 0;
    // Every layer but "Ignore Raycast" (2): what queries see unless told otherwise.
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << 2);

    // The mask of the named layers of the scene; an unknown name is logged once and adds nothing.
    static int GetMask(Scene& scene, std::initializer_list<std::string_view> names);
    static int GetMask(Scene& scene, const std::vector<std::string>& names);
    static int NameToLayer(Scene& scene, std::string_view name);
    static std::string LayerToName(Scene& scene, int layer);
    // Whether the mask holds the layer; layers outside 0..31 are in no mask.
    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
    }
};

}  // namespace engine
