// The page's pictures that came out transparent because the browser was still decoding them
// (BrowserSvgRasterizer.cpp). The shell hands each one that is ready back to the texture cache
// to be drawn again, and shows the first frame once none is waiting. Before that it names the
// pictures of its scene, so the browser decodes them while nothing is drawn yet.
#pragma once

#include <string>
#include <vector>

namespace engine::browser_pictures {

// Those decoded since they were handed out, no longer waiting.
std::vector<std::string> TakeDecoded();
bool Waiting();

// The scene will show the picture of `path` soon: the browser decodes it ahead of the others.
void Name(const std::string& path);
// How many named pictures the browser is still decoding.
int NamedLeft();

}  // namespace engine::browser_pictures
