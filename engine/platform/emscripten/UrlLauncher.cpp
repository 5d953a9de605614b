// Opening an address from the page: a new browsing context with no way back to the game's
// page (noopener).
#include <emscripten.h>

#include "engine/platform/web/UrlLauncher.h"

EM_JS(int, keyhole_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;  // with noopener the browser never hands the window back, so no answer
});

namespace engine {

bool LaunchUrl(const std::string& address) {
    return keyhole_open_url(address.c_str()) != 0;
}

}  // namespace engine
