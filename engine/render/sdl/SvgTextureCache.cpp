/*
 * Keeps SVG pictures as textures, one per file and rounded size, within a byte budget. Find and
 * Request look a picture up by key and, when it is missing, hand a job to the workers; Pump or
 * Wait later passes the finished pixels through UploadJob to Store, which makes the texture and
 * evicts others if needed. Get takes the same path but does not return without a texture, drawing
 * the picture on the calling thread if no job exists. Textures, jobs and job owners share the same
 * key, and the device's frame index dates each use, which decides what Trim and EvictOverBudget
 * may drop.
 */
#include "engine/render/sdl/SvgTextureCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/sdl/PictureWorkers.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SvgRasterizer.h"

namespace engine {

namespace {
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
}  // namespace

// Workers that were started earlier are taken over together with the jobs they hold. Otherwise a
// negative count picks the default number of threads, and 0 means none, in which case Pump has the
// queued jobs finished itself.
SvgTextureCache::SvgTextureCache(RenderDevice& device, SvgTextureCacheOptions options)
    : _device(device), _options(std::move(options)) {
    if (_options.startedWorkers) {
        _workers = std::move(_options.startedWorkers);
    } else {
        const int threads =
            _options.workers < 0 ? PictureWorkers::DefaultThreads() : _options.workers;
        _workers = std::make_shared<PictureWorkers>(threads, _options.disk);
    }
    // Pictures started before the device opened are jobs like any other from here on: a frame
    // asking for one waits for it (or finds it uploaded) instead of making it again.
    for (std::shared_ptr<PictureJob>& job : _options.madeAhead) {
        // Empty pointers and second jobs for the same key are passed over, so the first one wins.
        // Jobs are only registered here, not posted: the workers must already have them.
        if (!job || _jobs.contains(job->key)) continue;
        _aheadNotAsked.insert(job->key);
        ++_counters.madeAhead;
        _jobs.emplace(job->key, std::move(job));
    }
    _options.madeAhead.clear();
}

SvgTextureCache::~SvgTextureCache() {
    _workers.reset();  // joins before the textures and jobs go
}

// The steps run 16, 24, 32, 48, 64, 96 and so on up to 8192: 100 pixels give 128 and 150 give 192.
// Zero and negative sizes give 16, and anything above 6144 gives 8192.
int SvgTextureCache::Bucket(float pixels) {
    // Between two powers of two there is one step at 1.5x: at most a third more pixels than
    // needed, and few enough sizes that a scaling sprite settles quickly.
    for (int power = 16; power < SvgRasterizer::MAX_EDGE; power *= 2) {
        if (pixels <= static_cast<float>(power)) return power;
        if (pixels <= static_cast<float>(power + power / 2)) return power + power / 2;
    }
    return SvgRasterizer::MAX_EDGE;
}

// The axis that needs the larger scale decides, and the proportions stay those of the file. A 200
// x 100 picture shown at 150 x 60 needs scales of 0.75 and 0.6; 0.75 makes the long side 150,
// Bucket rounds it to 192, and the result is 192 x 96.
PixelSize SvgTextureCache::RasterSize(SizeF intrinsic, float pixelWidth, float pixelHeight,
                                      int maxTextureSize) {
    // The lower bound keeps the divisions below defined for a picture with a zero edge; fabs
    // further down lets a mirrored sprite with a negative size ask for the same pixels.
    const float iw = std::max(intrinsic.width, 1e-3f), ih = std::max(intrinsic.height, 1e-3f);
    const float longest = std::max(iw, ih);
    const float scale = std::max({std::fabs(pixelWidth) / iw, std::fabs(pixelHeight) / ih, 0.0f});
    const int limit = std::clamp(maxTextureSize, 16, SvgRasterizer::MAX_EDGE);
    // The limit is applied after rounding, so on a device that allows 5000 pixels a request for
    // 4500 rounds to 6144 and ends at 5000, which is not one of Bucket's steps.
    const int longSide = std::min(Bucket(scale * longest), limit);
    const float k = static_cast<float>(longSide) / longest;
    // A very thin picture keeps at least one pixel: 1000 x 1 with a long side of 256 would
    // otherwise round to a height of 0.
    return {std::clamp(static_cast<int>(std::lround(iw * k)), 1, limit),
            std::clamp(static_cast<int>(std::lround(ih * k)), 1, limit)};
}

// The long side is enough to name a size because the short one follows from the file's
// proportions: "a.svg" at 192 x 96 is "a.svg#192". Release relies on the number being the last
// thing after a '#'.
std::string SvgTextureCache::Key(const std::string& path, int bucket) {
    return path + '#' + std::to_string(bucket);
}

// The answer is remembered for unreadable files too, so a broken one is read and logged once here,
// until Release or Clear forgets it.
const SvgTextureCache::Source& SvgTextureCache::SourceOf(const std::string& path) {
    auto it = _sources.find(path);
    if (it != _sources.end()) return it->second;
    std::string error;
    Source source;
    if (std::optional<SizeF> size = SvgRasterizer::IntrinsicSize(path, &error)) {
        source.size = *size;
    } else {
        Log::Warning("SvgTextureCache: cannot load '" + path + "': " + error +
                     "; drawing a placeholder");
        source.size = {SvgRasterizer::PLACEHOLDER_SIZE, SvgRasterizer::PLACEHOLDER_SIZE};
        source.broken = true;
    }
    return _sources.emplace(path, source).first->second;
}

// Builds the key the way Find does, so a frame asking for the same size meets this job. No device
// is consulted, so MAX_EDGE stands in for its texture limit. The job is returned without being
// posted; that is up to the caller.
std::shared_ptr<PictureJob> SvgTextureCache::AheadJob(const std::string& file, float pixelWidth,
                                                      float pixelHeight) {
    const std::optional<SizeF> intrinsic = SvgRasterizer::IntrinsicSize(file);
    if (!intrinsic) return nullptr;  // drawing reports it when a frame asks
    const PixelSize size = RasterSize(*intrinsic, pixelWidth, pixelHeight, SvgRasterizer::MAX_EDGE);
    auto job = std::make_shared<PictureJob>();
    job->path = file;
    job->width = size.width;
    job->height = size.height;
    job->key = Key(file, std::max(size.width, size.height));
    return job;
}

std::vector<std::string> SvgTextureCache::AheadNotAsked() const {
    std::vector<std::string> keys(_aheadNotAsked.begin(), _aheadNotAsked.end());
    // Sorted so that the list comes out the same whatever order the set holds its keys in.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void SvgTextureCache::NoteAsked(const std::string& key) {
    // The erase succeeds once per key, so a picture asked for in many frames counts as used a
    // single time.
    if (!_aheadNotAsked.empty() && _aheadNotAsked.erase(key) > 0) ++_counters.madeAheadUsed;
}

// True while a live owner holds the entry and no other size of the file has been drawn later. An
// entry last used in frame 10 is free once `_latest` says another size was drawn in frame 25.
// Entries without an owner, such as those from Get and Insert, are not in use.
bool SvgTextureCache::InUse(const Entry& entry) const {
    if (!entry.owned || entry.owner.expired()) return false;
    auto latest = _latest.find(entry.path);
    // Another size of the same picture drawn since: this one is a left-over of a resize.
    return latest == _latest.end() || entry.lastUsed >= latest->second.second;
}

// Keeps one job per key, so repeated requests share the work. The registration lasts until
// UploadJob, Release or Clear removes it.
std::shared_ptr<PictureJob> SvgTextureCache::JobFor(const std::string& key, const std::string& path,
                                                    PixelSize size, bool urgent,
                                                    std::optional<bool> held) {
    if (auto it = _jobs.find(key); it != _jobs.end()) {
        const std::shared_ptr<PictureJob>& job = it->second;
        // An empty `held` does not equal false, so it leaves the job as it is. Asking again with
        // true does not hold a job that has already been let go.
        if (held == false) job->held = false;  // asked for again with no cover over it
        // Only a job still queued can gain from moving forward; one that is running or done is
        // left alone.
        if (urgent && job->state.load() == PictureJob::State::Queued) _workers->Hurry(job);
        return job;
    }
    auto job = std::make_shared<PictureJob>();
    job->path = path;
    job->width = size.width;
    job->height = size.height;
    job->key = key;
    job->held = held.value_or(false);
    _jobs.emplace(key, job);
    _workers->Post(job, urgent);
    return job;
}

const Texture* SvgTextureCache::Find(const std::string& path, SizeF intrinsic, float pixelWidth,
                                     float pixelHeight, const std::weak_ptr<const void>& owner,
                                     std::vector<std::shared_ptr<PictureJob>>& mustWait) {
    const PixelSize size = RasterSize(intrinsic, pixelWidth, pixelHeight, _device.MaxTextureSize());
    std::string key = Key(path, std::max(size.width, size.height));
    const std::uint64_t now = _device.FrameIndex();
    NoteAsked(key);
    if (auto it = _entries.find(key); it != _entries.end()) {
        Entry& entry = it->second;
        entry.lastUsed = now;
        // The first live owner keeps the entry; a later one takes over only when that owner is
        // gone. With no live owner passed, the entry becomes unowned, and Trim then goes by idle
        // time instead of the owner's end.
        if (!entry.owned || entry.owner.expired()) {
            entry.owner = owner;
            entry.owned = !owner.expired();
        }
        _latest[path] = {std::move(key), now};
        return &entry.texture;
    }
    // A frame's own request leaves a prepared picture held: its cover still hides it.
    std::shared_ptr<PictureJob> job = JobFor(key, path, size, true, std::nullopt);
    // The texture does not exist yet, so the owner is kept by key until UploadJob passes it to
    // Store. The latest live asker wins.
    if (!owner.expired()) _jobOwners[key] = owner;
    // Another size drawn lately stands in (a sprite scaling through a bucket boundary).
    if (auto latest = _latest.find(path); latest != _latest.end()) {
        if (auto other = _entries.find(latest->second.first); other != _entries.end()) {
            other->second.lastUsed = now;
            latest->second.second = now;
            return &other->second.texture;
        }
    }
    if (!job->held) mustWait.push_back(std::move(job));
    return nullptr;
}

// Prepares a picture before it is drawn: the job is posted without urgency, and null means the
// texture is already there. `_latest` is not touched, since asking for a size is not drawing it
// and must not make the size on screen look left over.
std::shared_ptr<PictureJob> SvgTextureCache::Request(const std::string& path, SizeF intrinsic,
                                                     float pixelWidth, float pixelHeight,
                                                     const std::weak_ptr<const void>& owner,
                                                     bool held) {
    const PixelSize size = RasterSize(intrinsic, pixelWidth, pixelHeight, _device.MaxTextureSize());
    const std::string key = Key(path, std::max(size.width, size.height));
    NoteAsked(key);
    if (auto it = _entries.find(key); it != _entries.end()) {
        if (!it->second.owned || it->second.owner.expired()) {
            it->second.owner = owner;
            it->second.owned = !owner.expired();
        }
        // Asked for again: it must not look idle to the budget before it is first drawn.
        it->second.lastUsed = _device.FrameIndex();
        return nullptr;
    }
    if (!owner.expired()) _jobOwners[key] = owner;
    return JobFor(key, path, size, false, held);
}

// An abandoned job counts as uploaded because there is nothing left to do for it; Pump then drops
// it without charging its bytes.
bool SvgTextureCache::Uploaded(const PictureJob& job) {
    return job.uploaded || job.abandoned;
}

// Turns a finished job into a stored texture. The caller must hold its own pointer to the job, as
// `_finished` does in Pump and the list does in Wait, because the map's pointer is dropped at the
// end.
void SvgTextureCache::UploadJob(PictureJob& job) {
    // A job that Pump left in `_finished` for a later frame may be uploaded by Wait first; when
    // Pump reaches it again, nothing must be stored twice.
    if (job.uploaded || job.abandoned) return;
    const auto start = std::chrono::steady_clock::now();
    std::weak_ptr<const void> owner;
    if (auto it = _jobOwners.find(job.key); it != _jobOwners.end()) {
        owner = it->second;
        _jobOwners.erase(it);
    }
    // A job without pixels still gets a checker, so its key has an entry and frames stop asking
    // for it anew.
    if (job.result.Empty())
        job.result = SvgRasterizer::Placeholder(job.width, job.height, job.path);
    _counters.uploadedBytes += job.result.pixels.size() * 4;
    Store(job.key, job.path, job.result, owner);
    job.result = PixelBuffer{};  // the pixels live on the GPU now
    job.uploaded = true;
    ++_counters.uploaded;
    (job.fromDisk ? _counters.fromDisk : _counters.rasterised) += 1;
    _counters.rasteriseMs += job.milliseconds;
    job.uploadMs = MillisecondsSince(start);
    _counters.uploadMs += job.uploadMs;
    // Compared by address, so another job registered under the same key would keep its place.
    if (auto it = _jobs.find(job.key); it != _jobs.end() && it->second.get() == &job)
        _jobs.erase(it);
}

// Uploads finished pictures in the order they arrived, up to a byte limit per call; what does not
// fit stays in `_finished` for the next one.
void SvgTextureCache::Pump(bool unlimited) {
    if (_workers->Threads() == 0) _workers->FinishAll();
    std::vector<std::shared_ptr<PictureJob>> done = _workers->TakeDone();
    _finished.insert(_finished.end(), done.begin(), done.end());
    std::size_t bytes = 0;
    while (!_finished.empty()) {
        PictureJob& job = *_finished.front();
        if (!Uploaded(job)) {
            const std::size_t size = job.result.pixels.size() * 4;
            // The first upload goes through whatever its size, or a picture larger than the limit
            // would block the queue for good. With a limit of 8 MB and pictures of 6 and 4 MB, the
            // first goes now and the second next time.
            if (!unlimited && bytes > 0 && bytes + size > _options.uploadBytesPerFrame) break;
            bytes += size;
            UploadJob(job);
        }
        // Popped only after the upload, because `job` refers to the object this element keeps
        // alive.
        _finished.pop_front();
    }
}

// Blocks until the given jobs are made, then uploads them all regardless of the per-frame limit.
// An empty list returns before the counters, so it is not counted as a wait.
void SvgTextureCache::Wait(const std::vector<std::shared_ptr<PictureJob>>& jobs) {
    if (jobs.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& job : jobs)
        if (job->state.load() != PictureJob::State::Done) _workers->Finish(*job);
    for (const auto& job : jobs) UploadJob(*job);
    ++_counters.waits;
    _counters.waitMs += MillisecondsSince(start);
}

void SvgTextureCache::FinishAll() {
    _workers->FinishAll();
    Pump(true);
}

// Looks for an entry, then for a job under way, and only then draws the picture itself, so work
// already started is not done twice.
const Texture& SvgTextureCache::Get(const std::string& path, float pixelWidth, float pixelHeight) {
    const Source& source = SourceOf(path);
    const PixelSize size =
        RasterSize(source.size, pixelWidth, pixelHeight, _device.MaxTextureSize());
    std::string key = Key(path, std::max(size.width, size.height));
    NoteAsked(key);
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        it->second.lastUsed = _device.FrameIndex();
        return it->second.texture;
    }
    if (auto job = _jobs.find(key); job != _jobs.end()) {
        Wait({job->second});
        if (auto made = _entries.find(key); made != _entries.end()) return made->second.texture;
    }
    // A file known to be broken is not opened again; the checker is made at once.
    const PixelBuffer buffer = source.broken
                                   ? SvgRasterizer::Placeholder(size.width, size.height, path)
                                   : SvgRasterizer::RasterizeSvg(path, size.width, size.height);
    // Stored without an owner, so from the next frame on this texture is among the first to go
    // when the budget is exceeded.
    return Store(std::move(key), path, buffer, {}).texture;
}

// Makes the pixels without touching the cache or a device. It picks the size as Get would for the
// same texture limit, so a buffer passed on to Insert lands under the key Get will look for.
PixelBuffer SvgTextureCache::RasterizeForScreen(const std::string& path, float pixelWidth,
                                                float pixelHeight, int maxTextureSize) {
    std::string error;
    std::optional<SizeF> intrinsic = SvgRasterizer::IntrinsicSize(path, &error);
    if (!intrinsic) {
        Log::Warning("SvgTextureCache: cannot load '" + path + "': " + error +
                     "; drawing a placeholder");
        const float side = SvgRasterizer::PLACEHOLDER_SIZE;
        const PixelSize size = RasterSize({side, side}, pixelWidth, pixelHeight, maxTextureSize);
        return SvgRasterizer::Placeholder(size.width, size.height, path);
    }
    const PixelSize size = RasterSize(*intrinsic, pixelWidth, pixelHeight, maxTextureSize);
    return SvgRasterizer::RasterizeSvg(path, size.width, size.height);
}

const Texture& SvgTextureCache::Insert(const std::string& path, const PixelBuffer& buffer) {
    // A size already known for the file is kept. Otherwise the buffer's reference size is taken,
    // or its pixel size where that is missing, so that later requests are scaled from it without
    // reading the file.
    if (!_sources.contains(path)) {
        Source source;
        source.size = {
            buffer.referenceWidth > 0 ? buffer.referenceWidth : static_cast<float>(buffer.width),
            buffer.referenceHeight > 0 ? buffer.referenceHeight
                                       : static_cast<float>(buffer.height)};
        source.broken = buffer.placeholder;
        _sources.emplace(path, source);
    }
    return Store(Key(path, std::max(buffer.width, buffer.height)), path, buffer, {}).texture;
}

// Tells whether the texture is uploaded; a job under way does not count. A path whose size is not
// known yet gives false rather than reading the file.
bool SvgTextureCache::Contains(const std::string& path, float pixelWidth, float pixelHeight) const {
    auto source = _sources.find(path);
    if (source == _sources.end()) return false;
    const PixelSize size =
        RasterSize(source->second.size, pixelWidth, pixelHeight, _device.MaxTextureSize());
    return _entries.contains(Key(path, std::max(size.width, size.height)));
}

bool SvgTextureCache::Contains(const std::string& path, SizeF intrinsic, float pixelWidth,
                               float pixelHeight) const {
    const PixelSize size = RasterSize(intrinsic, pixelWidth, pixelHeight, _device.MaxTextureSize());
    return _entries.contains(Key(path, std::max(size.width, size.height)));
}

SvgTextureCache::Entry& SvgTextureCache::Store(std::string key, const std::string& path,
                                               const PixelBuffer& buffer,
                                               const std::weak_ptr<const void>& owner) {
    // The old texture's bytes leave the total before the new ones are added, which keeps `_bytes`
    // equal to the sum over `_entries`.
    if (auto it = _entries.find(key); it != _entries.end()) {
        _bytes -= it->second.texture.Bytes();
        _entries.erase(it);
    }
    Entry entry;
    entry.texture = _device.Upload(buffer);
    entry.lastUsed = _device.FrameIndex();
    entry.path = path;
    entry.owner = owner;
    entry.owned = !owner.expired();
    _bytes += entry.texture.Bytes();
    Entry& stored = _entries.insert_or_assign(std::move(key), std::move(entry)).first->second;
    // The new entry carries the current frame index, so eviction skips it and the returned
    // reference stays valid.
    EvictOverBudget();
    return stored;
}

void SvgTextureCache::EvictOverBudget() {
    if (_bytes <= _options.maxBytes) return;
    const std::uint64_t now = _device.FrameIndex();
    // Noted even if nothing can be freed, so that Trim waits before it tries again.
    _evictedAt = now;
    // Nothing drawn this frame goes. First what no live sprite holds, then what only hidden
    // objects hold; within each, the picture drawn longest ago first.
    std::unordered_set<const void*> shown;
    bool shownKnown = false;
    // False sorts before true, so unheld pictures last used in frames 50 and 90 both go before a
    // held one from frame 10. The key settles ties, which keeps the order the same from run to
    // run.
    struct Candidate {
        bool held;
        std::uint64_t lastUsed;
        std::string key;
        // Spelled out: the browser build's libc++ has no <=> for strings.
        bool operator<(const Candidate& o) const {
            return std::tie(held, lastUsed, key) < std::tie(o.held, o.lastUsed, o.key);
        }
    };
    std::vector<Candidate> candidates;
    for (const auto& [key, entry] : _entries) {
        if (entry.lastUsed >= now) continue;
        if (!InUse(entry)) {
            candidates.push_back({false, entry.lastUsed, key});
            continue;
        }
        // Without this callback there is no telling hidden owners from shown ones, so pictures
        // held by live owners stay.
        if (!_shownOwners) continue;
        // The set of shown owners is gathered at most once per call, and only if a held picture
        // makes it necessary.
        if (!shownKnown) {
            _shownOwners(shown);
            shownKnown = true;
        }
        const std::shared_ptr<const void> owner = entry.owner.lock();
        if (owner && !shown.contains(owner.get()))
            candidates.push_back({true, entry.lastUsed, key});
    }
    std::sort(candidates.begin(), candidates.end());
    for (const Candidate& candidate : candidates) {
        if (_bytes <= _options.maxBytes) break;
        // The key was copied from `_entries` above and appears once in the list, so it is still
        // found here.
        auto it = _entries.find(candidate.key);
        _bytes -= it->second.texture.Bytes();
        _entries.erase(it);
        ++_counters.evicted;
        if (candidate.held) ++_counters.evictedHidden;
    }
    // The flag is set once and not cleared here, so a scene that stays over budget does not fill
    // the log.
    if (_bytes > _options.maxBytes && !_overBudgetLogged) {
        _overBudgetLogged = true;
        Log::Warning("SvgTextureCache: the pictures in use take " + std::to_string(_bytes >> 20) +
                     " MB, over the budget of " + std::to_string(_options.maxBytes >> 20) +
                     " MB; keeping them");
    }
}

// Forgets a file so that the next request reads it afresh, size included. For "a.svg" the key
// "a.svg#128" goes, while "a.svg#b.svg#128" stays because another '#' follows the prefix.
void SvgTextureCache::Release(const std::string& path) {
    const std::string prefix = path + '#';
    auto sameFile = [&](const std::string& key) {
        // A path that itself contains '#' must not release another file's sizes.
        return key.compare(0, prefix.size(), prefix) == 0 &&
               key.find('#', prefix.size()) == std::string::npos;
    };
    std::erase_if(_entries, [&](const auto& item) {
        if (!sameFile(item.first)) return false;
        _bytes -= item.second.texture.Bytes();
        return true;
    });
    std::erase_if(_jobs, [&](const auto& item) {
        if (!sameFile(item.first)) return false;
        item.second->abandoned = true;  // made from the old file: never uploaded
        return true;
    });
    _sources.erase(path);
    _latest.erase(path);
}

void SvgTextureCache::Clear() {
    // Marked before the map lets go, since the workers or `_finished` may still hold these jobs,
    // and Pump would otherwise store them in the emptied cache.
    for (auto& [key, job] : _jobs) job->abandoned = true;
    _jobs.clear();
    _jobOwners.clear();
    _entries.clear();
    _sources.clear();
    _latest.clear();
    _bytes = 0;
}

// An entry whose owner is gone leaves at once, however recently it was drawn. Any other stays
// while it is in use or within the idle limit: with a limit of 600, an unowned texture last used
// in frame 1000 goes in frame 1601.
void SvgTextureCache::Trim() {
    const std::uint64_t now = _device.FrameIndex();
    std::erase_if(_entries, [&](const auto& item) {
        const Entry& entry = item.second;
        // A sprite that is gone cannot be drawn again; a new one of the same file asks anew
        // (from the disk cache). The previous room's pictures leave with it, not rooms later.
        const bool gone = entry.owned && entry.owner.expired();
        if (!gone && (now - entry.lastUsed <= _options.maxIdleFrames || InUse(entry))) return false;
        _bytes -= entry.texture.Bytes();
        return true;
    });
    // Pictures that stopped being shown (the menu once a room is up) make room when the budget
    // is tight even if nothing new arrives. A second or so between tries.
    constexpr std::uint64_t RETRY_FRAMES = 60;
    // Checked after the removal above, so eviction only starts if that did not free enough.
    if (_bytes > _options.maxBytes && now - _evictedAt >= RETRY_FRAMES) EvictOverBudget();
}

}  // namespace engine
