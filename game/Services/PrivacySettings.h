// Where the privacy policy page is published: the asset file "config/privacy.json", or the
// address in the environment variable KEYHOLE_PRIVACY_URL (test runs point it at a local server).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class Assets;
}

class PrivacySettings final : public engine::Asset {
public:
    static constexpr const char* PATH = "config/privacy";
    static constexpr const char* ENVIRONMENT = "KEYHOLE_PRIVACY_URL";

    explicit PrivacySettings(std::string path) : Asset(std::move(path)) {}

    std::string url;  // the policy page, http or https

    // {"url": "https://..."}; null when anything is wrong, every problem in `errors` naming
    // `displayName` and the key.
    static std::shared_ptr<PrivacySettings> Parse(std::string_view json, const std::string& path,
                                                  const std::string& displayName,
                                                  std::vector<std::string>& errors);
    static bool IsWebAddress(std::string_view url);
    // The environment's address when it is set and an http or https address, else the asset's;
    // empty (logged) when neither is usable.
    static std::string PageUrl(engine::Assets& assets);
};
