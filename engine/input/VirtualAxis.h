// A named axis or button of the device input ("Horizontal", "Submit"): the keys that drive it
// and, for axes, how the smoothed value follows the keys.
#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

struct VirtualAxis {
    std::string name;
    std::vector<KeyCode> negativeKeys;  // empty for a button
    std::vector<KeyCode> positiveKeys;
    float sensitivity = 3;  // units per second towards the pressed direction
    float gravity = 3;      // units per second back to rest once released
    bool snap = true;       // pressing the opposite direction starts again from zero

    float value = 0;  // the smoothed value, advanced once per frame
};

}  // namespace engine
