/*
 * Keeps coroutines in a list of shared states and runs each from one wait to the next. Start lists
 * a state and runs its body at once; Suspend records what the body waits for; the two per-frame
 * passes test that record and call Resume, which hands an ended body to Finish, and Finish resumes
 * the routines awaiting it. Setting done ends a routine, but its entry stays listed until Compact
 * runs with _depth at zero, so the indices of a running pass hold while bodies start and stop
 * routines.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const Behaviour* owner) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->handle.promise().state = state;
    state->scheduler = this;
    state->owner = owner;
    _routines.push_back(state);
    ++_depth;
    Resume(state);
    --_depth;
    Compact();
    return RoutineHandle(state);
}

void RoutineScheduler::Suspend(RoutineState& s, RoutineState::Wait wait) {
    s.wait = wait;
    // A wait always lasts into a later frame, except end-of-frame asked for before the frame
    // was drawn.
    s.readyFrame = _time.frameCount() + (wait == RoutineState::Wait::EndOfFrame && !_inEndOfFrame ? 0 : 1);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->wait = RoutineState::Wait::None;
    state->condition = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->done) {  // stopped from inside its own body: its frame can go now
        if (state->handle) state->handle.destroy();
        state->handle = {};
        return;
    }
    if (state->handle.done()) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    state->done = true;
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    // Waiters are resumed within this call, so a chain of routines awaiting each other can unwind
    // in one frame. The list is moved out first because a resumed body may reach this state again.
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters) {
        auto w = weak.lock();
        // A waiter may have been stopped or gone on to another wait since it signed up.
        if (w && !w->done && w->wait == RoutineState::Wait::Routine && w->awaited == state) {
            w->awaited.reset();
            Resume(w);
        }
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->done = true;
    // A coroutine must not be destroyed while it executes; a running one is only marked, and
    // Resume destroys it once control is back.
    if (state->handle && !state->running) {
        state->handle.destroy();
        state->handle = {};
    }
    // Whoever waited for it goes on from the next frame, as after a normal end.
    for (auto& weak : state->waiters) {
        auto w = weak.lock();
        if (w && !w->done && w->wait == RoutineState::Wait::Routine && w->awaited == state) {
            w->awaited.reset();
            w->wait = RoutineState::Wait::NextFrame;
            w->readyFrame = _time.frameCount() + 1;
        }
    }
    state->waiters.clear();
    Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour* owner) {
    // Without the raised depth, Stop would compact at once: with entry 2 erased, entry 3 would
    // slide into its place and be skipped.
    ++_depth;
    for (size_t i = 0; i < _routines.size(); ++i)
        if (_routines[i]->owner == owner && !_routines[i]->done) Stop(_routines[i]);
    --_depth;
    Compact();
}

void RoutineScheduler::StopAll() {
    ++_depth;
    for (size_t i = 0; i < _routines.size(); ++i) Stop(_routines[i]);
    --_depth;
    Compact();
}

void RoutineScheduler::RunFrameStep() {
    ++_depth;
    const long frame = _time.frameCount();
    const size_t count = _routines.size();  // routines started during the step wait for the next
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a resumed body may start a routine and make the vector reallocate.
        auto s = _routines[i];
        if (s->done) continue;
        bool ready = false;
        switch (s->wait) {
            case RoutineState::Wait::NextFrame: ready = frame >= s->readyFrame; break;
            case RoutineState::Wait::Seconds:
                ready = frame >= s->readyFrame && _time.time() >= s->wakeTime;
                break;
            case RoutineState::Wait::SecondsRealtime:
                ready = frame >= s->readyFrame && _time.unscaledTime() >= s->wakeTime;
                break;
            case RoutineState::Wait::Until: ready = frame >= s->readyFrame && s->condition(); break;
            // EndOfFrame is left to RunEndOfFrame, and Routine to Finish or Stop.
            default: break;
        }
        if (ready) Resume(s);
    }
    --_depth;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    ++_depth;
    _inEndOfFrame = true;
    const long frame = _time.frameCount();
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        auto s = _routines[i];
        if (!s->done && s->wait == RoutineState::Wait::EndOfFrame && frame >= s->readyFrame)
            Resume(s);
    }
    _inEndOfFrame = false;
    --_depth;
    Compact();
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(),
                                             [](const auto& s) { return !s->done; }));
}

void RoutineScheduler::Compact() {
    if (_depth > 0) return;
    std::erase_if(_routines, [](const auto& s) { return s->done; });
}

}  // namespace engine
