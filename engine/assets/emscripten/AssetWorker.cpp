// The browser's asset worker. A page that is not cross-origin isolated has no threads, and the
// loads it runs (a template, a clip header, pictures drawn by the browser's own canvas) must run
// on the page's main thread anyway, so a posted job runs between frames: each in its own turn of
// the browser's event loop, after the frame that posted it, while the loading cover is up.
#include <algorithm>
#include <vector>

#include <emscripten.h>

#include "engine/assets/AssetWorker.h"

namespace engine {
namespace {

// Workers still alive; a turn scheduled for a destroyed one finds it gone and does nothing.
std::vector<AssetWorker*>& LiveWorkers() {
    static std::vector<AssetWorker*> live;
    return live;
}

}  // namespace

AssetWorker::AssetWorker() {
    LiveWorkers().push_back(this);
}

AssetWorker::~AssetWorker() {
    std::erase(LiveWorkers(), this);
    _jobs.clear();
}

void AssetWorker::Post(std::function<void()> job) {
    _jobs.push_back(std::move(job));
    emscripten_async_call(
        [](void* self) {
            auto* worker = static_cast<AssetWorker*>(self);
            const auto& live = LiveWorkers();
            if (std::find(live.begin(), live.end(), worker) != live.end()) worker->Run();
        },
        this, 0);
}

// One job per turn, oldest first, so frames keep drawing between long loads.
void AssetWorker::Run() {
    if (_stopping || _jobs.empty()) return;
    std::function<void()> job = std::move(_jobs.front());
    _jobs.pop_front();
    job();
}

}  // namespace engine
