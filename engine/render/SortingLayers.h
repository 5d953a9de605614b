// The scene's sorting layers, back to front. A renderer names its layer; a layer further front
// is drawn later whatever the sorting orders. "Default" always exists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class SortingLayers final : public SceneSystem {
public:
    static constexpr std::string_view DEFAULT = "Default";

    explicit SortingLayers(Scene& scene) : SceneSystem(scene) {}

    // Back to front. "Default" is put first when the list does not name it; repeats are dropped.
    void SetLayers(const std::vector<std::string>& backToFront);
    const std::vector<std::string>& layers() const { return _layers; }

    // The layer's place from the back; empty means "Default". An unknown name counts as
    // "Default" and is logged once.
    int IndexOf(std::string_view name) const;

private:
    std::vector<std::string> _layers{std::string(DEFAULT)};
    int _defaultIndex = 0;
};

}  // namespace engine
