/*
 * Supplies the address of the privacy policy page, from an environment variable or a JSON asset.
 * The registered loader reads the asset file and hands its text to Parse, which accepts only an
 * object whose single key is a valid "url". PageUrl tries the environment first and loads the
 * asset only when that gives no usable address; both sources must pass IsWebAddress.
 */
#include "game/Services/PrivacySettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace {
std::shared_ptr<engine::Asset> LoadSettings(engine::AssetLoadContext& ctx) {
    std::string text;
    if (!ctx.ReadFile(text)) return nullptr;
    std::vector<std::string> errors;
    auto settings = PrivacySettings::Parse(text, ctx.path(), ctx.displayName(), errors);
    for (auto& e : errors) ctx.AddMessage(std::move(e));
    return settings;
}

// Initialising this constant is what registers the loader, so it happens during static
// initialisation with no explicit call.
[[maybe_unused]] const bool kh_privacy_settings_loader = engine::AssetLoaderRegistry::Add(
    engine::AssetLoader::For<PrivacySettings>("PrivacySettings", {".json"}, true, &LoadSettings));
}  // namespace

bool PrivacySettings::IsWebAddress(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://"})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

std::shared_ptr<PrivacySettings> PrivacySettings::Parse(std::string_view text,
                                                        const std::string& path,
                                                        const std::string& displayName,
                                                        std::vector<std::string>& errors) {
    // The arguments after the text mean no callback, no exceptions and comments allowed, so
    // malformed input comes back as a discarded value.
    const auto j = nlohmann::json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back(displayName + ": not a JSON object {\"url\": ...}");
        return nullptr;
    }
    // The caller's list may already hold messages, so success is judged by growth: 2 entries
    // before and 3 after means this parse failed.
    const size_t before = errors.size();
    // An unknown key does not stop the parse, so a misspelling is reported from both sides:
    // {"ulr": "x"} gives "/ulr: unknown key" and "/url: missing".
    for (const auto& [key, value] : j.items())
        if (key != "url") errors.push_back(displayName + ": /" + key + ": unknown key");
    auto settings = std::make_shared<PrivacySettings>(path);
    const auto url = j.find("url");
    if (url == j.end())
        errors.push_back(displayName + ": /url: missing");
    else if (!url->is_string() || !IsWebAddress(url->get<std::string>()))
        errors.push_back(displayName + ": /url: not an http or https address");
    else
        settings->url = url->get<std::string>();
    return errors.size() == before ? settings : nullptr;
}

std::string PrivacySettings::PageUrl(engine::Assets& assets) {
    // An unset and an empty variable both fall through to the asset silently; only a non-empty
    // value that is no web address is logged.
    if (const char* env = std::getenv(ENVIRONMENT); env && *env) {
        if (IsWebAddress(env)) return env;
        engine::Log::Error(std::string("PrivacySettings: ") + ENVIRONMENT + " holds \"" + env +
                           "\", which is not an http or https address; using " + PATH + ".json");
    }
    if (auto settings = assets.Load<PrivacySettings>(PATH)) return settings->url;
    engine::Log::Error(std::string("PrivacySettings: no policy address (") + PATH +
                       ".json); the policy is not checked for updates");
    return {};
}
