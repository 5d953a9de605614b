/*
 * Keeps the process-wide loader list in a function-local static, so a registration from another
 * .cpp's static initialiser finds it constructed, whatever order those initialisers run in.
 */
#include "engine/assets/AssetLoaderRegistry.h"

#include <mutex>

namespace engine {
namespace {
struct Table {
    std::mutex mutex;
    std::vector<AssetLoader> loaders;
};
Table& Loaders() {
    static Table table;
    return table;
}
}  // namespace

bool AssetLoaderRegistry::Add(AssetLoader loader) {
    Table& t = Loaders();
    std::lock_guard lock(t.mutex);
    t.loaders.push_back(std::move(loader));
    return true;
}

std::vector<AssetLoader> AssetLoaderRegistry::All() {
    Table& t = Loaders();
    std::lock_guard lock(t.mutex);
    return t.loaders;
}

}  // namespace engine
