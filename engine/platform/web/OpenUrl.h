// Hands an address to the desktop's opener (xdg-open) so the browser, mail program or store app
// shows it. KEYHOLE_URL_OPENER names another launcher program (tests point it at a recorder).
#pragma once

#include <string_view>

namespace engine {

// Opens http(s)://, mailto: and market:// addresses; anything else (file:, javascript:, an
// option-like "-x", spaces or control characters) is refused with a log line. The launcher runs
// detached, without a shell, with the address as its only argument. Returns true once the
// launcher has started; whether it then finds a browser is up to the desktop.
bool OpenUrl(std::string_view url);

}  // namespace engine
