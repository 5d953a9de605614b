/*
 * Turns the ad settings file into an AdNetworkOptions value. LoadSettings is registered as the
 * loader for the asset type, and Resolve asks the asset system for that asset, then lets the
 * environment variable override the enabled flag. Once the text parses as an object, checking
 * carries on past a bad key, so one load can report several problems.
 */
#include "game/Extensions/Ads/Impl/AdNetworkSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace Vandrel::Extensions::Ads::Impl {

namespace {

// Leaves `out` untouched when the key is absent or its value is rejected, so the default from
// AdNetworkOptions stands.
void ReadSeconds(const nlohmann::json& doc, const char* key, float& out,
                 engine::AssetLoadContext& ctx) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    // is_number has to come first, because get<double> throws on a string or an object. 0 is
    // accepted, -1 is reported.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
        ctx.Error(std::string("/") + key + ": wants a number of seconds, 0 or more");
        return;
    }
    out = it->get<float>();
}

std::shared_ptr<AdNetworkSettings> LoadSettings(engine::AssetLoadContext& ctx) {
    std::string text;
    if (!ctx.ReadFile(text)) return nullptr;
    // The false turns exceptions off, so bad text gives a discarded value to test below; the true
    // lets the file contain comments.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        ctx.Error(
            "not a JSON object {\"enabled\": ..., \"readyDelaySeconds\": ..., "
            "\"countdownSeconds\": ...}");
        return nullptr;
    }
    auto settings = std::make_shared<AdNetworkSettings>(ctx.path());
    for (const auto& [key, value] : doc.items())
        if (key != "enabled" && key != "readyDelaySeconds" && key != "countdownSeconds")
            ctx.Error("/" + key + ": unknown key");
    if (auto it = doc.find("enabled"); it != doc.end()) {
        if (it->is_boolean())
            settings->options.enabled = it->get<bool>();
        else
            ctx.Error("/enabled: wants true or false");
    }
    ReadSeconds(doc, "readyDelaySeconds", settings->options.readyDelaySeconds, ctx);
    ReadSeconds(doc, "countdownSeconds", settings->options.countdownSeconds, ctx);
    return settings;
}

// Nothing reads this constant; initialising it is what registers the loader.
[[maybe_unused]] const bool kh_ad_settings_loader =
    engine::AssetLoaderRegistry::Add(engine::AssetLoader::For<AdNetworkSettings>(
        "AdNetworkSettings", {".json"}, /*threadSafe=*/true, &LoadSettings));

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void AdNetworkSettings::ApplyEnvironment(AdNetworkOptions& options, const char* value) {
    // getenv gives null when the variable is not set.
    if (!value) return;
    const std::string v = Lower(value);
    if (v == "off" || v == "0" || v == "false" || v == "no") {
        options.enabled = false;
    } else if (v == "on" || v == "1" || v == "true" || v == "yes") {
        options.enabled = true;
    } else {
        engine::Log::Warning(std::string(ENABLED_ENV) + "=\"" + value +
                             "\": wants off or on; the settings file decides");
    }
}

AdNetworkOptions AdNetworkSettings::Resolve(engine::Assets& assets) {
    std::vector<std::string> errors;
    AdNetworkOptions options;
    if (auto loaded = assets.Load<AdNetworkSettings>(PATH, &errors)) {
        options = loaded->options;
    } else {
        // The asset system has logged why, naming the file.
        engine::Log::Warning("ads: " + std::string(PATH) +
                             " is not usable; the house ads run with their defaults");
    }
    // Applied last and on both paths, so the variable can switch the network off even when the
    // file could not be used.
    ApplyEnvironment(options, std::getenv(ENABLED_ENV));
    return options;
}

}  // namespace Vandrel::Extensions::Ads::Impl
