// The loaders every asset system starts with. A module that owns an asset type registers its
// loader once from a static initialiser in its .cpp, the way component types are registered:
//
//   [[maybe_unused]] static const bool kh_sprite_loader = engine::AssetLoaderRegistry::Add(
//       engine::AssetLoader::For<Sprite>("Sprite", {".svg"}, true, &LoadSprite));
//
// It is filled before main() and only read afterwards; an Assets instance copies it when created
// and may add or replace loaders of its own (tests do).
#pragma once

#include <vector>

#include "engine/assets/AssetLoader.h"

namespace engine {

class AssetLoaderRegistry {
public:
    // Returns true so it can initialise a static.
    static bool Add(AssetLoader loader);
    static std::vector<AssetLoader> All();
};

}  // namespace engine
