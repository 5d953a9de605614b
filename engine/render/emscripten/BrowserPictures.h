// The page's pictures that came out transparent because the browser was still decoding them
// (BrowserSvgRasterizer.cpp). The shell hands each one that is ready back to the texture cache
// to be drawn again, and shows the first frame once none is waiting.
#pragma once

#include <string>
#include <vector>

namespace engine::browser_pictures {

// Those decoded since they were handed out, no longer waiting.
std::vector<std::string> TakeDecoded();
bool Waiting();

}  // namespace engine::browser_pictures
