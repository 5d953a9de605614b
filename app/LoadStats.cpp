/*
 * Collects timing figures for each load and turns them into a text report. Callbacks on the
 * scene's load timings and picture batches feed the entries: a parse timing opens one, and later
 * building times and batches are added to the newest entry with the same stem. AfterFrame belongs
 * after the callbacks of its frame, since it takes the waits they summed out of the frame time and
 * then charges the frame to the loads still in their switch. Report only reads what was gathered.
 */
#include "app/LoadStats.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/LoadTimings.h"
#include "engine/core/Scene.h"
#include "engine/render/Pictures.h"
#include "engine/render/sdl/SvgTextureCache.h"

namespace keyhole {

namespace {
// "Levels/Level001", "Levels/Level001.json" and a room in its own folder,
// "Levels/Level001/Level001.json", name the same load.
std::string Stem(const std::string& path) {
    // For "Levels/Level001/Level001.json" the extension goes first; then the folder name at 7 to
    // 14 equals the file name after the slash at 15, so the text is cut at 15 and leaves
    // "Levels/Level001".
    std::string stem = path;
    const auto slash = stem.rfind('/');
    const auto dot = stem.rfind('.');
    // A dot counts as an extension only after the last slash, so a dotted folder name is left
    // whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
    const auto last = stem.rfind('/');
    if (last != std::string::npos && last > 0) {
        const auto before = stem.rfind('/', last - 1);
        const std::size_t from = before == std::string::npos ? 0 : before + 1;
        if (stem.compare(from, last - from, stem, last + 1, std::string::npos) == 0)
            stem.resize(last);
    }
    return stem;
}
}  // namespace

LoadStats::LoadStats(engine::Scene& scene, const engine::SvgTextureCache* pictures)
    : _scene(scene), _pictures(pictures) {
    // Both callbacks hold this, so the destructor clears them, and the scene must outlive this
    // object.
    scene.System<engine::LoadTimings>().listener = [this](const engine::LoadTiming& t) {
        OnTiming(t);
    };
    scene.System<engine::Pictures>().onBatchReady = [this](const engine::PictureBatchState& b) {
        OnBatch(b);
    };
}

LoadStats::~LoadStats() {
    if (auto* timings = _scene.FindSystem<engine::LoadTimings>()) timings->listener = {};
    if (auto* pictures = _scene.FindSystem<engine::Pictures>()) pictures->onBatchReady = {};
}

LoadStats::Load* LoadStats::Find(const std::string& path) {
    const std::string stem = Stem(path);
    // Newest first, so a room loaded twice has its new figures added to the latest entry.
    for (auto it = _loads.rbegin(); it != _loads.rend(); ++it)
        if (it->path == stem) return &*it;
    return nullptr;
}

void LoadStats::OnTiming(const engine::LoadTiming& t) {
    using Kind = engine::LoadTiming::Kind;
    if (t.kind == Kind::Wait) {
        // Waits belong to no load; they gather here until AfterFrame takes them out and starts
        // again from zero.
        _waitThisFrame += t.milliseconds;
        _waitTotal += t.milliseconds;
        return;
    }
    if (t.kind == Kind::Parse) {
        Load load;
        load.path = Stem(t.path);
        load.parseMs = t.milliseconds;
        load.from = _lastPlace;
        // The cover faded in over the frames just before.
        for (double ms : _recent) load.worstFrameMs = std::max(load.worstFrameMs, ms);
        _loads.push_back(std::move(load));
        return;
    }
    if (Load* load = Find(t.path)) load->instantiateMs += t.milliseconds;
}

void LoadStats::OnBatch(const engine::PictureBatchState& b) {
    Load* load = Find(b.label);
    // A batch that matches no load goes to the start-up entry; further ones add to it, and the
    // last label stays.
    if (!load) {
        if (!_startUp) _startUp = Load{};
        load = &*_startUp;
        load->path = b.label;
    }
    load->pictures += b.pictures;
    load->fromDisk += b.fromDisk;
    load->bytes += b.bytes;
    load->rasteriseMs += b.rasteriseMs;
    load->uploadMs += b.uploadMs;
    // The other figures add up, but readiness is the slowest batch's time: 120 ms and then 80 ms
    // give 120.
    load->readyAfterMs = std::max(load->readyAfterMs, b.readyAfterMs);
    load->ready = true;
    load->textureBytes = _pictures ? _pictures->Bytes() : 0;
}

void LoadStats::AfterFrame(double milliseconds) {
    // A 20 ms frame with 12 ms of waiting counts as 8; the floor keeps the result from going below
    // zero.
    const double ms = std::max(0.0, milliseconds - _waitThisFrame);
    _waitThisFrame = 0;
    if (place)
        if (std::string now = place(); !now.empty()) _lastPlace = std::move(now);
    _recent.push_back(ms);
    if (_recent.size() > FRAMES_BEFORE) _recent.pop_front();
    for (Load& load : _loads) {
        if (load.framesLeft == 0) continue;
        load.worstFrameMs = std::max(load.worstFrameMs, ms);
        // Until a batch arrives, a frame can raise the worst time without using up framesLeft. The
        // first call after it arrives sets firstFrameMs and is the first of the 60 counted down.
        if (!load.ready) continue;
        if (!load.firstFrameMs) load.firstFrameMs = ms;
        --load.framesLeft;
    }
}

std::string LoadStats::Report() const {
    std::string out;
    char line[512];
    auto mb = [](std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    if (_startUp) {
        std::snprintf(line, sizeof line,
                      "  after the first frame: %zu pictures (%zu from the disk cache, %.1f MB) "
                      "made in the background, ready %.1f ms later (workers %.1f ms, uploads "
                      "%.1f ms)\n",
                      _startUp->pictures, _startUp->fromDisk, mb(_startUp->bytes),
                      _startUp->readyAfterMs, _startUp->rasteriseMs, _startUp->uploadMs);
        out += line;
    }
    if (_loads.empty()) return out;
    out += "keyhole: loads (ms; frames leave out fixed-step waits for background work)\n";
    for (const Load& l : _loads) {
        // A load whose pictures were never ready prints 0 as its first frame.
        std::snprintf(line, sizeof line,
                      "  %-18s parse %6.1f  instantiate %6.1f  pictures %3zu (disk %3zu, %5.1f MB) "
                      "rasterise %7.1f  upload %6.1f  ready after %7.1f  first frame %6.2f  "
                      "worst switch frame %6.2f  textures %5.1f MB  from %s\n",
                      l.path.c_str(), l.parseMs, l.instantiateMs, l.pictures, l.fromDisk,
                      mb(l.bytes), l.rasteriseMs, l.uploadMs, l.readyAfterMs,
                      l.firstFrameMs.value_or(0), l.worstFrameMs, mb(l.textureBytes),
                      l.from.c_str());
        out += line;
    }
    double worst = 0;
    for (const Load& l : _loads) worst = std::max(worst, l.worstFrameMs);
    std::snprintf(line, sizeof line, "  level switches: %zu, worst frame %.2f ms\n", _loads.size(),
                  worst);
    out += line;
    std::snprintf(line, sizeof line, "  fixed-step waits for background work: %.1f ms in all\n",
                  _waitTotal);
    out += line;
    return out;
}

}  // namespace keyhole
