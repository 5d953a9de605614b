// Opening an address from the page: a new browsing context with no way back to the game's
// page (noopener), for the same addresses the desktop opens.
#include <emscripten.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/web/OpenUrl.h"

EM_JS(int, keyhole_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;  // with noopener the browser never hands the window back, so no answer
});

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
        if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/')
            return "no host after " + scheme + "://";
        return {};
    }
    if (scheme == "mailto") return rest.empty() ? "no recipient" : std::string{};
    return "scheme \"" + scheme + "\" is not opened";
}

}  // namespace

bool OpenUrl(std::string_view url) {
    if (const std::string why = RefusalReason(url); !why.empty()) {
        Log::Warning("OpenUrl: refused '" + std::string(url) + "': " + why);
        return false;
    }
    return keyhole_open_url(std::string(url).c_str()) != 0;
}

}  // namespace engine
