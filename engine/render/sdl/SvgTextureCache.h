// SVG sprites as textures, rasterised once per needed size: on-screen sizes round up to a few
// buckets so a sprite that grows slowly is not rasterised every frame. Pictures are made on
// worker threads (through the disk cache when one is set) and only uploaded here, a few
// megabytes a frame; a frame that needs a picture nobody has made yet draws another size of it,
// or waits for it when there is none. Textures stay within a byte budget: over it, the ones
// used longest ago whose sprite is gone (or that another size replaced) go first, then those
// only hidden objects hold (the menu's while a room plays): such a picture is made again
// before it is next drawn, behind a cover when it is prepared. A picture whose sprite is gone
// leaves at the next Trim: nothing can draw it any more.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/sdl/PixelBuffer.h"
#include "engine/render/sdl/RenderTypes.h"
#include "engine/render/sdl/Texture.h"

namespace engine {

class RenderDevice;

class PictureDiskCache;
class PictureWorkers;
struct PictureJob;

struct SvgTextureCacheOptions {
    std::size_t maxBytes = std::size_t{64} << 20;  // GPU memory the cache aims to stay under
    // Trim drops entries no sprite holds (made by Get or Insert) not drawn for this long.
    std::uint64_t maxIdleFrames = 600;
    // Background threads making pictures: -1 picks for the machine, 0 makes them when needed.
    int workers = -1;
    // Uploads per frame stop after this many bytes (at least one picture goes each frame).
    std::size_t uploadBytesPerFrame = std::size_t{6} << 20;
    std::shared_ptr<PictureDiskCache> disk;  // none: every start rasterises again
    // Workers started before the device opened (then `workers` and `disk` are theirs), and the
    // pictures they were given to make ahead of the first frame (jobs from AheadJob, posted):
    // the cache takes both over, and a frame asking for such a picture finds its job.
    std::shared_ptr<PictureWorkers> startedWorkers;
    std::vector<std::shared_ptr<PictureJob>> madeAhead;
};

// What the cache did, for --stats and benchmarks.
struct SvgTextureCacheCounters {
    std::uint64_t rasterised = 0, fromDisk = 0, uploaded = 0;
    double rasteriseMs = 0;  // summed over the jobs, on whichever thread ran them
    double uploadMs = 0;     // on the render thread
    std::uint64_t uploadedBytes = 0;
    std::uint64_t waits = 0;          // frames that had to wait for a picture
    std::uint64_t evicted = 0;        // let go over the budget
    std::uint64_t evictedHidden = 0;  // of those, held only by hidden objects
    double waitMs = 0;
    std::uint64_t madeAhead = 0;      // made before the first frame asked
    std::uint64_t madeAheadUsed = 0;  // of those, asked for by a frame or a prepared batch
};

class SvgTextureCache {
public:
    // Adds to the set the sprites (as the owners given to Find and Request) that objects shown
    // now hold: active in their scene, drawn or about to be.
    using ShownOwners = std::function<void(std::unordered_set<const void*>&)>;

    explicit SvgTextureCache(RenderDevice& device, SvgTextureCacheOptions options = {});
    ~SvgTextureCache();
    SvgTextureCache(const SvgTextureCache&) = delete;
    SvgTextureCache& operator=(const SvgTextureCache&) = delete;

    // For drawing: the texture of `path` (whose intrinsic size is `intrinsic` px) at about
    // pixelWidth x pixelHeight, never blocking. When that size is not made yet it is asked for,
    // and another size of the picture is returned if there is one; otherwise null, and the job
    // is added to `mustWait` unless it was prepared for something a cover hides (`held`).
    // `owner` is the sprite asset: while it lives the picture is in use.
    const Texture* Find(const std::string& path, SizeF intrinsic, float pixelWidth,
                        float pixelHeight, const std::weak_ptr<const void>& owner,
                        std::vector<std::shared_ptr<PictureJob>>& mustWait);
    // Asks for the picture ahead of drawing; null when it is already on the GPU, otherwise the
    // job that makes it (uploaded() tells when it is there).
    std::shared_ptr<PictureJob> Request(const std::string& path, SizeF intrinsic, float pixelWidth,
                                        float pixelHeight, const std::weak_ptr<const void>& owner,
                                        bool held);
    // Blocks until the jobs are made, helping with those not started, and uploads them.
    void Wait(const std::vector<std::shared_ptr<PictureJob>>& jobs);
    // Uploads pictures the workers finished, within the per-frame budget (all of them when
    // `unlimited`). Call once a frame.
    void Pump(bool unlimited = false);
    // Blocks until every job asked for is made, and uploads them all.
    void FinishAll();
    // Jobs asked for and not yet uploaded.
    std::size_t PendingCount() const { return _jobs.size(); }
    static bool Uploaded(const PictureJob& job);
    // A job for the picture at `file` (intrinsic size read from it) shown at about pixelWidth x
    // pixelHeight, keyed as Find and Request will key that size, for making ahead before the
    // device opens (so under the largest size any device takes); null when the file cannot be
    // read as a picture.
    static std::shared_ptr<PictureJob> AheadJob(const std::string& file, float pixelWidth,
                                                float pixelHeight);
    // The pictures made ahead that nothing has asked for yet (their cache keys): a size the
    // frame did not want after all.
    std::vector<std::string> AheadNotAsked() const;
    const SvgTextureCacheCounters& counters() const { return _counters; }

    // The texture of `path` for drawing at about pixelWidth x pixelHeight output pixels
    // (for a unit-quad transform: its ScaleX() and ScaleY()). Rasterises on first need; a
    // missing or broken file gives a placeholder, logged once. The reference stays valid until
    // the entry is evicted or released; an entry used this frame is never evicted.
    const Texture& Get(const std::string& path, float pixelWidth, float pixelHeight);

    // Blocking: the texture at that size, made now if need be (reading the file's size here).
    // Background loading: a worker calls RasterizeForScreen with the device's MaxTextureSize,
    // the render thread hands the result to Insert; a later Get at that size finds it.
    static PixelBuffer RasterizeForScreen(const std::string& path, float pixelWidth,
                                          float pixelHeight, int maxTextureSize);
    const Texture& Insert(const std::string& path, const PixelBuffer& buffer);
    bool Contains(const std::string& path, float pixelWidth, float pixelHeight) const;
    // Whether that size is on the GPU, for a picture of `intrinsic` px (as Find is told).
    bool Contains(const std::string& path, SizeF intrinsic, float pixelWidth,
                  float pixelHeight) const;

    // Tells the budget which pictures are shown. Without it every live sprite counts as shown
    // and only pictures whose sprite is gone make room.
    void SetShownOwners(ShownOwners shown) { _shownOwners = std::move(shown); }

    // Forgets every size of `path` (and its intrinsic size, so an edited file is read again).
    void Release(const std::string& path);
    void Clear();
    // Drops the entries whose sprite is gone, those no sprite ever held once not drawn for
    // maxIdleFrames frames, and over the budget what may go. Call once a frame.
    void Trim();

    std::size_t Count() const { return _entries.size(); }
    std::size_t Bytes() const { return _bytes; }

    // The bucket a pixel length rounds up to: 16, 24, 32, 48, 64, ... (steps of 1.5 and 1.33).
    static int Bucket(float pixels);
    // The raster size for a picture of `intrinsic` px shown at pixelWidth x pixelHeight: the
    // longer side is bucketed, the aspect kept, and nothing exceeds maxTextureSize.
    static PixelSize RasterSize(SizeF intrinsic, float pixelWidth, float pixelHeight,
                                int maxTextureSize);

private:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
        std::string path;
        std::weak_ptr<const void> owner;
        bool owned = false;  // an owner was given: the entry is in use while it lives
    };
    struct Source {
        SizeF size;
        bool broken = false;
    };
    const Source& SourceOf(const std::string& path);
    static std::string Key(const std::string& path, int bucket);
    Entry& Store(std::string key, const std::string& path, const PixelBuffer& buffer,
                 const std::weak_ptr<const void>& owner);
    // Null when there is none or only the exact size was asked for.
    Entry* OtherSize(const std::string& path, const std::string& exceptKey);
    std::shared_ptr<PictureJob> JobFor(const std::string& key, const std::string& path,
                                       PixelSize size, bool urgent, std::optional<bool> held);
    void UploadJob(PictureJob& job);
    void NoteAsked(const std::string& key);  // counts a picture made ahead as used
    // Used: an owner lives, and no other size of the picture was drawn after it.
    bool InUse(const Entry& entry) const;
    void EvictOverBudget();

    RenderDevice& _device;
    SvgTextureCacheOptions _options;
    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, Source> _sources;
    // The size of each picture drawn last, and when.
    std::unordered_map<std::string, std::pair<std::string, std::uint64_t>> _latest;
    std::unordered_map<std::string, std::shared_ptr<PictureJob>> _jobs;  // asked, not uploaded
    std::unordered_map<std::string, std::weak_ptr<const void>> _jobOwners;
    std::deque<std::shared_ptr<PictureJob>> _finished;  // made, waiting for the upload budget
    std::shared_ptr<PictureWorkers> _workers;
    std::unordered_set<std::string> _aheadNotAsked;
    SvgTextureCacheCounters _counters;
    ShownOwners _shownOwners;
    std::size_t _bytes = 0;
    // Over the budget with nothing more to evict: Trim tries again after a while, not every
    // frame, as finding what is shown walks the scene.
    std::uint64_t _evictedAt = 0;
    bool _overBudgetLogged = false;
};

}  // namespace engine
