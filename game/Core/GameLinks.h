// The addresses the game opens for the player: its store page (rating), the maker's pages on
// three social networks and its privacy site. They are settings, read from the asset file
// "config/links.json", or from the file named by the environment variable KEYHOLE_LINKS.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class Assets;
}

class GameLinks final : public engine::Asset {
public:
    static constexpr const char* PATH = "config/links";
    static constexpr const char* ENVIRONMENT = "KEYHOLE_LINKS";

    explicit GameLinks(std::string path) : Asset(std::move(path)) {}

    std::string store;          // the application's page in the app store
    std::string odnoklassniki;  // the maker's group pages
    std::string vkontakte;
    std::string facebook;
    std::string privacy;  // the maker's privacy-policy site

    // {"store": "...", "odnoklassniki": "...", "vkontakte": "...", "facebook": "...",
    //  "privacy": "..."}: every key required, each an http, https or market address. Null when
    // anything is wrong, with every problem in `errors`, each naming `displayName` and the key.
    static std::shared_ptr<GameLinks> Parse(std::string_view json, const std::string& path,
                                            const std::string& displayName,
                                            std::vector<std::string>& errors);
    // The file of KEYHOLE_LINKS when it is set and sound, else the assets' own; problems are
    // logged with the file. Null only when neither can be read.
    static std::shared_ptr<GameLinks> Load(engine::Assets& assets);
};
