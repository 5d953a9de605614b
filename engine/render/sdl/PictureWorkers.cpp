/*
 * Runs picture jobs on background threads and on the thread that asks for them. A job moves from
 * _queue to a runner, which marks it Running under _mutex, calls Run with the lock released, and
 * passes it to Complete; it then waits in _finished until TakeDone collects it. Taking a job out
 * of the queue under the lock is what gives it a single runner, be it Loop, Finish or FinishAll.
 */
#include "engine/render/sdl/PictureWorkers.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/sdl/PictureDiskCache.h"
#include "engine/render/sdl/SvgRasterizer.h"

namespace engine {

PictureWorkers::PictureWorkers(int threads, std::shared_ptr<PictureDiskCache> disk)
    : _disk(std::move(disk)) {
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { Loop(); });
}

PictureWorkers::~PictureWorkers() {
    {
        // The flag is set under the lock so that a worker between testing its condition and going
        // to sleep cannot miss the wake-up.
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
}

int PictureWorkers::DefaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // Eight cores give 7, cut to 4; hardware_concurrency may report 0 when it cannot tell, and -1
    // is raised to 1.
    return std::clamp(cores - 1, 1, 4);
}

void PictureWorkers::Run(PictureJob& job, PictureDiskCache* disk) {
    const auto start = std::chrono::steady_clock::now();
    std::string svg;
    if (!SvgRasterizer::ReadFile(job.path, svg)) {
        // The rasteriser says why (missing, unreadable) and draws the placeholder.
        job.result = SvgRasterizer::RasterizeSvg(job.path, job.width, job.height);
    } else {
        // The key comes from the file's contents, so an edited SVG misses its old entry even
        // though the path is the same.
        const PictureKey key = PictureDiskCache::KeyOf(svg, job.width, job.height);
        std::optional<PixelBuffer> cached;
        if (disk) cached = disk->Load(key, job.width, job.height);
        if (cached) {
            job.result = std::move(*cached);
            // The disk entry stores no path, so the source name for log lines is filled in here.
            job.result.source = job.path;
            job.fromDisk = true;
        } else {
            job.result = SvgRasterizer::RasterizeSvgData(svg, job.path, job.width, job.height);
            if (disk) disk->Store(key, job.result);
        }
    }
    job.result.MarkOpaque();  // here, so the render thread need not look at every pixel
    job.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void PictureWorkers::Post(const std::shared_ptr<PictureJob>& job, bool urgent) {
    {
        std::lock_guard lock(_mutex);
        ++_outstanding;
        if (urgent)
            _queue.push_front(job);
        else
            _queue.push_back(job);
    }
    _wake.notify_one();
}

void PictureWorkers::Hurry(const std::shared_ptr<PictureJob>& job) {
    std::lock_guard lock(_mutex);
    auto it = std::find(_queue.begin(), _queue.end(), job);
    // A job missing from the queue is already running or done and needs no hurrying.
    if (it == _queue.end() || it == _queue.begin()) return;
    _queue.erase(it);
    _queue.push_front(job);
}

void PictureWorkers::Complete(const std::shared_ptr<PictureJob>& job) {
    {
        std::lock_guard lock(_mutex);
        // Changed under the lock, or Finish could test the state, miss the notification and sleep
        // on. All waiters are woken because Finish and FinishAll wait for different conditions.
        job->state.store(PictureJob::State::Done);
        _finished.push_back(job);
    }
    _done.notify_all();
}

void PictureWorkers::Finish(PictureJob& job) {
    std::shared_ptr<PictureJob> mine;
    {
        std::unique_lock lock(_mutex);
        auto it = std::find_if(_queue.begin(), _queue.end(),
                               [&](const auto& queued) { return queued.get() == &job; });
        if (it != _queue.end()) {
            // Holds a share of the job, since erasing it from the queue drops the queue's own.
            mine = *it;
            _queue.erase(it);
            mine->state.store(PictureJob::State::Running);
        } else {
            _done.wait(lock, [&] { return job.state.load() == PictureJob::State::Done; });
            return;
        }
    }
    Run(*mine, _disk.get());
    Complete(mine);
}

std::vector<std::shared_ptr<PictureJob>> PictureWorkers::TakeDone() {
    std::lock_guard lock(_mutex);
    std::vector<std::shared_ptr<PictureJob>> out;
    out.swap(_finished);
    _outstanding -= out.size();
    return out;
}

std::size_t PictureWorkers::Outstanding() const {
    std::lock_guard lock(_mutex);
    return _outstanding;
}

void PictureWorkers::FinishAll() {
    for (;;) {
        std::shared_ptr<PictureJob> next;
        {
            std::unique_lock lock(_mutex);
            if (_queue.empty()) {
                // With nothing queued, the difference between the two is the jobs still running: 3
                // outstanding and 2 finished means one to wait for. TakeDone lowers both alike, so
                // it does not disturb this.
                _done.wait(lock, [&] { return _outstanding == _finished.size(); });
                return;
            }
            // Help with what is still queued instead of waiting for it.
            next = _queue.front();
            _queue.pop_front();
            next->state.store(PictureJob::State::Running);
        }
        Run(*next, _disk.get());
        Complete(next);
    }
}

void PictureWorkers::Loop() {
    for (;;) {
        std::shared_ptr<PictureJob> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            job = _queue.front();
            _queue.pop_front();
            job->state.store(PictureJob::State::Running);
        }
        Run(*job, _disk.get());
        Complete(job);
    }
}

}  // namespace engine
