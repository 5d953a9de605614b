// Where a checked address goes: the desktop's opener program (UrlLauncher.cpp), or a new tab
// of the page's browser (emscripten/UrlLauncher.cpp). Only OpenUrl calls it, after its checks.
#pragma once

#include <string>

namespace engine {

// True once the address is on its way (the launcher started, the tab asked for); a failure is
// logged with the address.
bool LaunchUrl(const std::string& address);

}  // namespace engine
