// Per-load figures of a --stats run: for each room loaded, the asset thread's parsing, building
// its objects, making its pictures (how many, how many from the disk cache, the workers' time,
// the uploads' time, the texture bytes) and when they were all on the GPU, the room's first
// frame after that, and the worst frame of the whole switch (from half a second before the
// load, the cover fading in, to a second after the pictures were ready, the cover fading out).
// Fixed-step runs wait for background work on purpose, so frames here leave that wait out; it is
// reported on its own.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
class SvgTextureCache;
struct LoadTiming;
struct PictureBatchState;
}  // namespace engine

namespace keyhole {

class LoadStats {
public:
    // Listens to the scene's load timings and picture batches; `pictures` gives the totals.
    LoadStats(engine::Scene& scene, const engine::SvgTextureCache* pictures);
    ~LoadStats();
    LoadStats(const LoadStats&) = delete;
    LoadStats& operator=(const LoadStats&) = delete;

    // After each frame: how long it took, whole (waits for background work are taken out here).
    void AfterFrame(double milliseconds);

    // Where the player is each frame ("Levels/Level001", "the menu"; empty between the two):
    // a load is reported as a switch from the last place seen before it.
    std::function<std::string()> place;

    std::string Report() const;

    // Frames before a load and after its pictures are ready that count as its switch.
    static constexpr std::size_t FRAMES_BEFORE = 30, FRAMES_AFTER = 60;

private:
    struct Load {
        std::string path;
        double parseMs = 0, instantiateMs = 0;
        std::size_t pictures = 0, fromDisk = 0, bytes = 0;
        double rasteriseMs = 0, uploadMs = 0, readyAfterMs = 0;
        bool ready = false;
        std::optional<double> firstFrameMs;
        double worstFrameMs = 0;
        std::size_t framesLeft = FRAMES_AFTER;  // after ready, until the switch is over
        std::size_t textureBytes = 0;           // everything on the GPU once it was ready
        std::string from;                       // where the switch started
    };
    void OnTiming(const engine::LoadTiming& timing);
    void OnBatch(const engine::PictureBatchState& batch);
    Load* Find(const std::string& path);

    engine::Scene& _scene;
    const engine::SvgTextureCache* _pictures;
    std::vector<Load> _loads;
    std::deque<double> _recent;  // the last FRAMES_BEFORE frames
    double _waitThisFrame = 0, _waitTotal = 0;
    std::optional<Load> _startUp;  // the pictures prepared after the first frame
    std::string _lastPlace = "the start";
};

}  // namespace keyhole
