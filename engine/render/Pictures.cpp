#include "engine/render/Pictures.h"

#include "engine/assets/LoadTimings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

bool PictureBatchState::IsReady() {
    if (!ready && (!done || done())) {
        ready = true;
        readyAfterMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
    }
    return ready;
}

PictureBatch Pictures::Start(std::shared_ptr<PictureBatchState> state) {
    if (_backend && scene().time().fixedStep() > 0 && !state->IsReady()) {
        const auto start = std::chrono::steady_clock::now();
        _backend->FinishAll();
        scene().System<LoadTimings>().Record(
            LoadTiming::Kind::Wait, state->label,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (state->IsReady() && onBatchReady)
        onBatchReady(*state);
    else if (!state->ready)
        _watched.push_back(state);
    return PictureBatch(std::move(state));
}

PictureBatch Pictures::Prepare(GameObject& root, std::string label, bool held) {
    auto state = std::make_shared<PictureBatchState>();
    state->label = label.empty() ? root.name : std::move(label);
    if (_backend) _backend->Prepare(root, held, *state);
    return Start(std::move(state));
}

PictureBatch Pictures::PrepareScene(std::string label) {
    auto state = std::make_shared<PictureBatchState>();
    state->label = label.empty() ? "scene" : std::move(label);
    if (_backend) {
        // One done test for all the roots: each root's jobs are kept by its own batch state.
        std::vector<std::shared_ptr<PictureBatchState>> parts;
        for (Transform* root : scene().roots()) {
            auto part = std::make_shared<PictureBatchState>();
            _backend->Prepare(*root->gameObject(), false, *part);
            state->pictures += part->pictures;
            state->bytes += part->bytes;
            parts.push_back(std::move(part));
        }
        // The state owns this test, so the reference to it holds whenever it runs.
        state->done = [parts, &whole = *state] {
            for (const auto& part : parts)
                if (!part->IsReady()) return false;
            for (const auto& part : parts) {
                whole.fromDisk += part->fromDisk;
                whole.rasteriseMs += part->rasteriseMs;
                whole.uploadMs += part->uploadMs;
            }
            return true;
        };
    }
    return Start(std::move(state));
}

void Pictures::Render() {
    if (!_backend) return;
    // On a fixed step whatever was asked for is there the next frame; with the wall clock the
    // uploads are spread over frames.
    if (scene().time().fixedStep() > 0)
        _backend->FinishAll();
    else
        _backend->Pump(false);
    std::erase_if(_watched, [this](const std::shared_ptr<PictureBatchState>& state) {
        if (!state->IsReady()) return false;
        if (onBatchReady) onBatchReady(*state);
        return true;
    });
}

}  // namespace engine
