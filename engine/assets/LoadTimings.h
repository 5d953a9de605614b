// Where the time of a load goes, for --stats and benchmarks: the asset thread's reading and
// parsing, building the objects, and the time a fixed-step frame spent waiting for background
// work (which a run on the wall clock would not wait for). Costs nothing without a listener.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneSystem.h"

namespace engine {

struct LoadTiming {
    enum class Kind { Parse, Instantiate, Wait };
    Kind kind = Kind::Parse;
    std::string path;  // the asset, or what was waited for
    double milliseconds = 0;
};

class LoadTimings final : public SceneSystem {
public:
    explicit LoadTimings(Scene& scene) : SceneSystem(scene) {}

    bool listening() const { return static_cast<bool>(listener); }
    void Record(LoadTiming::Kind kind, std::string_view path, double milliseconds) {
        if (listener) listener({kind, std::string(path), milliseconds});
    }

    std::function<void(const LoadTiming&)> listener;
};

}  // namespace engine
