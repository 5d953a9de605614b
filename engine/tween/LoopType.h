// How a tween with several loops repeats.
#pragma once

namespace engine {

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};

}  // namespace engine
