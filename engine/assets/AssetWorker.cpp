/*
 * Runs jobs one at a time on a single thread that sleeps until Post or the destructor wakes it.
 */
#include "engine/assets/AssetWorker.h"

namespace engine {

AssetWorker::AssetWorker() : _thread([this] { Run(); }) {}

AssetWorker::~AssetWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void AssetWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void AssetWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs with the lock released, so Post never waits for a job and a job may itself post
        // another.
        job();
    }
}

}  // namespace engine
