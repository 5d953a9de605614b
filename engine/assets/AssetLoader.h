// How one kind of asset is read from a file: the C++ type it produces, the file extensions it
// reads, whether it may run on the background loading thread, and an optional main-thread step
// (uploading a texture, say) that runs before anyone sees the asset.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AssetLoadContext;

struct AssetLoader {
    std::type_index kind = typeid(Asset);
    std::string kindName;                 // "Sprite", for messages
    std::vector<std::string> extensions;  // ".svg"; the first is tried first for a bare path
    // False: the loader touches main-thread-only state, so background loads run it on the main
    // thread when they are delivered.
    bool threadSafe = true;
    // Reads ctx.file(); returns null (with ctx.Error messages) when the file is broken.
    std::function<std::shared_ptr<Asset>(AssetLoadContext& ctx)> load;
    // Optional; always on the main thread, before the asset is cached or handed out. False fails
    // the load (report why through ctx.Error).
    std::function<bool(Asset& asset, AssetLoadContext& ctx)> finish;

    // A loader for T from a function returning std::shared_ptr<T>.
    template <class T, class F>
    static AssetLoader For(std::string kindName, std::vector<std::string> extensions,
                           bool threadSafe, F load) {
        AssetLoader l;
        l.kind = typeid(T);
        l.kindName = std::move(kindName);
        l.extensions = std::move(extensions);
        l.threadSafe = threadSafe;
        l.load = [load = std::move(load)](AssetLoadContext& ctx) -> std::shared_ptr<Asset> {
            return load(ctx);
        };
        return l;
    }
};

}  // namespace engine
