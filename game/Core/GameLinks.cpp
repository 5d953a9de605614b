/*
 * Turns a small JSON object of web addresses into an asset, all or nothing. The registered loader
 * and the environment override both go through the same parser, so both sources obey the same
 * rules. The override is tried first, and when it is unreadable or refused its problems are logged
 * and the asset file is used.
 */
#include "game/Core/GameLinks.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace {
using nlohmann::json;

struct Key {
    const char* name;
    std::string GameLinks::*field;
};
// Drives both passes of Parse, the search for unknown keys and the reading of values, so a new
// link needs a row here as well as its field.
const Key KEYS[] = {{"store", &GameLinks::store},
                    {"odnoklassniki", &GameLinks::odnoklassniki},
                    {"vkontakte", &GameLinks::vkontakte},
                    {"facebook", &GameLinks::facebook},
                    {"privacy", &GameLinks::privacy}};

bool IsWebAddress(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "market://"}) {
        const std::string_view s(scheme);
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) return true;
    }
    return false;
}

std::shared_ptr<engine::Asset> LoadLinks(engine::AssetLoadContext& ctx) {
    std::string text;
    if (!ctx.ReadFile(text)) return nullptr;
    std::vector<std::string> errors;
    auto links = GameLinks::Parse(text, ctx.path(), ctx.displayName(), errors);
    for (auto& e : errors) ctx.AddMessage(std::move(e));
    return links;
}

[[maybe_unused]] const bool kh_links_loader = engine::AssetLoaderRegistry::Add(
    engine::AssetLoader::For<GameLinks>("GameLinks", {".json"}, true, &LoadLinks));
}  // namespace

std::shared_ptr<GameLinks> GameLinks::Parse(std::string_view text, const std::string& path,
                                            const std::string& displayName,
                                            std::vector<std::string>& errors) {
    // The third argument turns exceptions off, so malformed text gives a discarded value instead
    // of a throw; the fourth allows comments in the file.
    const json j = json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back(displayName + ": not a JSON object of links");
        return nullptr;
    }
    auto links = std::make_shared<GameLinks>(path);
    // The caller's list may already hold messages, so success is judged by growth: 2 before and 3
    // after means this text failed.
    const size_t before = errors.size();
    for (const auto& [name, value] : j.items()) {
        bool known = false;
        for (const Key& k : KEYS) known = known || name == k.name;
        if (!known) errors.push_back(displayName + ": /" + name + ": unknown key");
    }
    for (const Key& k : KEYS) {
        auto it = j.find(k.name);
        if (it == j.end()) {
            errors.push_back(displayName + ": /" + k.name + ": missing");
        } else if (!it->is_string() || !IsWebAddress(it->get<std::string>())) {
            // The string test must come first, because get<std::string>() throws on a number or
            // null.
            errors.push_back(displayName + ": /" + k.name +
                             ": not an http, https or market address");
        } else {
            links.get()->*k.field = it->get<std::string>();
        }
    }
    return errors.size() == before ? links : nullptr;
}

std::shared_ptr<GameLinks> GameLinks::Load(engine::Assets& assets) {
    // An empty variable counts as unset.
    if (const char* file = std::getenv(ENVIRONMENT); file && *file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            engine::Log::Error(std::string("GameLinks: ") + ENVIRONMENT + " names \"" + file +
                               "\", which cannot be read; using the game's own links");
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            std::vector<std::string> errors;
            if (auto links = Parse(text.str(), file, file, errors)) return links;
            for (const auto& e : errors) engine::Log::Error("GameLinks: " + e);
            engine::Log::Error(std::string("GameLinks: ") + ENVIRONMENT +
                               " file refused; using the game's own links");
        }
    }
    return assets.Load<GameLinks>(PATH);
}
