// Fuzzes the template reader and validator with every component type of the game registered, as
// room 001's template read from the repository's asset folder: nested templates, overrides and
// the sprites, sounds and templates that fields name are found there, as when the game loads a
// room. Any document either loads or is refused with messages that each name a file of the
// assets (the room's own, or one it nests or names).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* PATH = "Levels/Level001.json";
constexpr const char* SHOWN = "assets/Levels/Level001.json";

engine::Assets& SourceAssets() {
    // Built once and kept for the whole run: a fresh asset system per input would measure
    // little but its start.
    static engine::Scene* scene = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        auto* s = new engine::Scene();
        s->System<engine::Assets>().SetRoot(std::filesystem::path(KEYHOLE_SOURCE_DIR) / "assets",
                                            "assets");
        return s;
    }();
    return scene->System<engine::Assets>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Assets& assets = SourceAssets();
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file =
        std::filesystem::path(KEYHOLE_SOURCE_DIR) / "assets/Levels/Level001/Level001.json";
    engine::AssetLoadContext ctx(assets, PATH, file, SHOWN, true, {PATH});
    std::vector<std::string> errors;
    auto parsed = engine::Template::Parse(json, PATH, SHOWN, &ctx, errors);
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    if (!parsed && errors.empty()) std::abort();  // refused without saying why
    for (const std::string& e : errors)
        if (e.rfind("assets/", 0) != 0 || e.find(": ") == std::string::npos)
            std::abort();  // a message that names no place
    return 0;
}
