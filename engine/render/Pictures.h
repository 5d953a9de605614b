// Pictures made before they are shown: `scene.System<Pictures>().Prepare(*room)` starts making
// every picture under an object (inactive parts included) at the size it has on screen, on the
// drawing backend's worker threads; a routine awaits the batch until all of them are on the GPU.
// A prepared picture is meant to be hidden by a cover until then, so a frame that draws it early
// skips it instead of waiting. Without a backend (no renderer in this run) a batch is ready at
// once. On a fixed step (headless and scripted runs) a batch is ready when Prepare returns, so
// runs repeat exactly whatever the machine's speed.
//
//   engine::PictureBatch pictures = scene().System<engine::Pictures>().Prepare(*level);
//   co_await pictures;  // then lift the cover
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class GameObject;

// Shared by a batch's handles and the backend; main thread only.
struct PictureBatchState {
    std::string label;
    std::size_t pictures = 0;  // made for this batch (not those already on the GPU)
    std::size_t bytes = 0;     // their texture bytes
    std::size_t fromDisk = 0;  // of those, found in the disk cache
    double rasteriseMs = 0;    // the workers' time on them, summed
    double uploadMs = 0;       // the render thread's
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::function<bool()> done;  // every picture is on the GPU; empty: ready
    bool ready = false;
    double readyAfterMs = 0;  // from Prepare to the frame that found it ready

    bool IsReady();
};

class PictureBatch {
public:
    PictureBatch() = default;
    explicit PictureBatch(std::shared_ptr<PictureBatchState> state) : _state(std::move(state)) {}

    bool IsReady() const { return !_state || _state->IsReady(); }
    const PictureBatchState* state() const { return _state.get(); }

    struct Awaiter {
        std::shared_ptr<PictureBatchState> state;
        bool await_ready() const { return !state || state->IsReady(); }
        void await_suspend(Routine::Handle h) const {
            RoutineState& s = *h.promise().state;
            s.condition = [st = state] { return st->IsReady(); };
            s.scheduler->Suspend(s, RoutineState::Wait::Until);
        }
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<PictureBatchState> _state;
};

class Pictures final : public SceneSystem {
public:
    // What draws the pictures (the SDL backend's scene renderer).
    class Backend {
    public:
        virtual ~Backend() = default;
        // Asks for every picture under `root`, filling the batch's counts and its done test.
        // `held`: a cover hides root until the batch is done.
        virtual void Prepare(GameObject& root, bool held, PictureBatchState& batch) = 0;
        // Uploads what the workers made, within the frame's budget (all of it when unlimited).
        virtual void Pump(bool unlimited) = 0;
        // Blocks until everything asked for is made and uploaded.
        virtual void FinishAll() = 0;
    };

    explicit Pictures(Scene& scene) : SceneSystem(scene) {}

    void SetBackend(Backend* backend) { _backend = backend; }
    Backend* backend() const { return _backend; }

    PictureBatch Prepare(GameObject& root, std::string label = {}, bool held = true);
    // Every root of the scene, not held: what the first frames did not show follows in the
    // background (menus, dialogs, lists).
    PictureBatch PrepareScene(std::string label = {});

    // Called for every batch when it is found ready (for --stats).
    std::function<void(const PictureBatchState&)> onBatchReady;

    void Render() override;

private:
    PictureBatch Start(std::shared_ptr<PictureBatchState> state);

    Backend* _backend = nullptr;
    std::vector<std::shared_ptr<PictureBatchState>> _watched;  // not ready yet
};

}  // namespace engine
