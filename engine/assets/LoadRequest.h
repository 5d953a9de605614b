// A background load in progress: a routine awaits it (`auto t = co_await request;`) or polls
// IsDone(). It completes on the main thread, during a frame, never in the middle of a routine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// Shared by the request and the asset system; changed on the main thread only.
struct LoadState {
    std::string path;
    bool done = false;
    std::shared_ptr<Asset> asset;
    std::vector<std::string> errors;
};

template <class T>
class LoadRequest {
public:
    LoadRequest() = default;
    explicit LoadRequest(std::shared_ptr<LoadState> state) : _state(std::move(state)) {}

    bool IsDone() const { return !_state || _state->done; }
    // The asset once done; null while loading and when the load failed.
    std::shared_ptr<T> result() const {
        return _state && _state->done ? std::dynamic_pointer_cast<T>(_state->asset) : nullptr;
    }
    // Why the load failed (each message names the file and the place).
    const std::vector<std::string>& errors() const {
        static const std::vector<std::string> none;
        return _state ? _state->errors : none;
    }
    const std::string& path() const {
        static const std::string none;
        return _state ? _state->path : none;
    }

    struct Awaiter {
        std::shared_ptr<LoadState> state;
        bool await_ready() const noexcept { return !state || state->done; }
        void await_suspend(Routine::Handle h) const {
            RoutineState& s = *h.promise().state;
            s.condition = [st = state] { return st->done; };
            s.scheduler->Suspend(s, RoutineState::Wait::Until);
        }
        std::shared_ptr<T> await_resume() const {
            return state ? std::dynamic_pointer_cast<T>(state->asset) : nullptr;
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<LoadState> _state;
};

}  // namespace engine
