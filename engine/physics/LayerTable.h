// The names of a scene's 32 object layers (GameObject::layer is the index). Layer 0 is "Default";
// the engine names the usual built-in layers and the game names its own (a mirror layer, say).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/SceneSystem.h"

namespace engine {

class LayerTable final : public SceneSystem {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int IGNORE_RAYCAST = 2;

    explicit LayerTable(Scene& scene);

    // The layer's index, or -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // The layer's name, or "" for an unnamed or out-of-range layer.
    const std::string& LayerToName(int layer) const;
    // Names (or, with an empty name, unnames) a layer. Refuses, with a log line, an index outside
    // 1..31, a renaming of "Default", and a name another layer already has.
    bool SetLayerName(int layer, std::string name);

private:
    std::array<std::string, COUNT> _names;
};

}  // namespace engine
