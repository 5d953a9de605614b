// The addresses the game opens, checked once for every platform; the platform's launcher
// (UrlLauncher.h) then shows them.
#include "engine/platform/web/OpenUrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/web/UrlLauncher.h"

namespace engine {
namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Empty when the address may be opened, otherwise why not.
std::string RefusalReason(std::string_view url) {
    if (url.empty()) return "empty address";
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "space or control character in the address";
    }
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "no scheme";
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += Lower(c);
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https" || scheme == "market") {
        if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/') {
            return "no host after " + scheme + "://";
        }
        return {};
    }
    if (scheme == "mailto") return rest.empty() ? "no recipient" : std::string{};
    return "scheme \"" + scheme + "\" is not opened";
}

}  // namespace

bool OpenUrl(std::string_view url) {
    const std::string address(url);
    if (const std::string reason = RefusalReason(url); !reason.empty()) {
        Log::Warning("OpenUrl: refused \"" + address + "\": " + reason);
        return false;
    }
    return LaunchUrl(address);
}

}  // namespace engine
