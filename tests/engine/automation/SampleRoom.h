// A small room for the sample scripts and the benchmark, played through the real input path:
// a lamp that lights on a tap, three numbered cells, two buttons to hold at once and a key to
// drag onto the door. What happens is written to the preferences store and the audio log.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/automation/EngineScriptHost.h"
#include "engine/core/Scene.h"
#include "engine/platform/PrefsStore.h"

namespace sample_room {

struct SampleRoom {
    // The store lives in `storeDirectory` (emptied first).
    explicit SampleRoom(const std::filesystem::path& storeDirectory);
    ~SampleRoom();

    engine::Scene scene;
    std::unique_ptr<engine::PrefsStore> store;
    engine::EngineScriptHost host{scene};
};

}  // namespace sample_room
