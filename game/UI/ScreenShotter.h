// The screenshot key: Space saves the screen to "Screenshots/Screenshot<local time>.png".
#pragma once

#include <chrono>
#include <string>

#include "engine/core/Behaviour.h"

class ScreenShotter : public engine::Behaviour {
    KH_COMPONENT(ScreenShotter, engine::Behaviour)

public:
    // "Screenshots/Screenshot{0}.png" with the local time as yyyyMMddHHmmssffff (down to a
    // ten-thousandth of a second): two shots within one share a name, the second wins.
    static std::string FileName(std::chrono::system_clock::time_point when);

protected:
    void Update() override;
};
