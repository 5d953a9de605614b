// The threads that make pictures off the render thread: each job reads an SVG, finds its pixels in
// the disk cache or rasterises them (and stores them there), and waits for the render thread to
// upload it. Urgent jobs (asked for by a frame being drawn) go before prepared ones. The render
// thread can also take a job nobody has started and run it itself rather than wait in line.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/sdl/PixelBuffer.h"

namespace engine {

class PictureDiskCache;

// One picture to make. The fields above `state` are set before posting and only read after;
// `result` and the timings belong to whoever runs the job until it is Done.
struct PictureJob {
    enum class State { Queued, Running, Done };

    std::string path;
    int width = 0, height = 0;
    std::string key;  // the texture cache's key for it
    // Render thread only: prepared for something a cover hides (a frame may skip it rather
    // than wait), on the GPU now, or no longer wanted (its file was released).
    bool held = false;
    bool uploaded = false;
    bool abandoned = false;

    std::atomic<State> state{State::Queued};
    PixelBuffer result;
    double milliseconds = 0;  // reading, hashing and rasterising or loading it
    bool fromDisk = false;    // found in the disk cache
    double uploadMs = 0;      // render thread
};

class PictureWorkers {
public:
    // `threads` 0 runs nothing in the background: Finish makes every job on the caller's thread.
    PictureWorkers(int threads, std::shared_ptr<PictureDiskCache> disk);
    // Lets running jobs finish, drops the rest, joins.
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;

    // A good number of threads for this machine: one core stays with the render thread.
    static int DefaultThreads();
    int Threads() const { return static_cast<int>(_threads.size()); }

    void Post(const std::shared_ptr<PictureJob>& job, bool urgent);
    // Moves a queued job to the front (a frame needs it now).
    void Hurry(const std::shared_ptr<PictureJob>& job);
    // Blocks until the job is done, running it here when no worker has started it.
    void Finish(PictureJob& job);
    // Jobs done since the last call, in the order they finished.
    std::vector<std::shared_ptr<PictureJob>> TakeDone();
    // Jobs posted and not yet taken with TakeDone.
    std::size_t Outstanding() const;
    // Blocks until every posted job is done (fixed-step runs: what a frame asked for is ready
    // the next frame, whatever the machine's speed).
    void FinishAll();

    // Makes the picture: disk cache first, rasteriser otherwise. Thread-safe.
    static void Run(PictureJob& job, PictureDiskCache* disk);

private:
    void Loop();
    void Complete(const std::shared_ptr<PictureJob>& job);

    std::shared_ptr<PictureDiskCache> _disk;
    mutable std::mutex _mutex;
    std::condition_variable _wake;  // workers: a job was posted, or stop
    std::condition_variable _done;  // the render thread: a job finished
    std::deque<std::shared_ptr<PictureJob>> _queue;
    std::vector<std::shared_ptr<PictureJob>> _finished;
    std::size_t _outstanding = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;  // last: start once the rest is ready
};

}  // namespace engine
