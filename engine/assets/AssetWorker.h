// The one background thread of an asset system: runs posted jobs in order. Destroying it lets the
// running job finish, drops the ones not started, and joins the thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class AssetWorker {
public:
    AssetWorker();
    ~AssetWorker();
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    void Post(std::function<void()> job);
    std::thread::id threadId() const { return _thread.get_id(); }

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _thread;  // last: starts once the rest is ready
};

}  // namespace engine
