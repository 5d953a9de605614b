/*
 * Connects co_await expressions to the scheduler. Each awaiter finds the waiting routine's state
 * through its promise, records there what it waits for, and then has the scheduler suspend it
 * under the matching kind of wait. The promise must therefore have its state set before the body
 * runs its first co_await.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }

// Rethrows only to learn the type. Nothing leaves this function, so the coroutine goes on to its
// final suspend as if it had ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();  // never started
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

// Starts the child under the parent's owner. Returning false resumes the parent at once; otherwise
// the two states are linked both ways before the parent is suspended.
bool Routine::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState& parent = *h.promise().state;
    started = parent.scheduler->Start(std::move(routine), parent.owner).state();
    if (!started || started->done) return false;  // finished without waiting: go on at once
    parent.awaited = started;
    started->waiters.push_back(h.promise().state);
    parent.scheduler->Suspend(parent, RoutineState::Wait::Routine);
    return true;
}

bool RoutineHandle::IsRunning() const { return _state && !_state->done; }

// An empty handle counts as finished, so await_suspend below can rely on a state that is not null.
bool RoutineHandle::Awaiter::await_ready() const noexcept { return !awaited || awaited->done; }

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState& parent = *h.promise().state;
    parent.awaited = awaited;
    awaited->waiters.push_back(h.promise().state);
    parent.scheduler->Suspend(parent, RoutineState::Wait::Routine);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.scheduler->Suspend(s, RoutineState::Wait::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.scheduler->Suspend(s, RoutineState::Wait::EndOfFrame);
}

void Seconds::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.wakeTime = s.scheduler->time().time() + seconds;
    s.scheduler->Suspend(s, RoutineState::Wait::Seconds);
}

void SecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    // Shares wakeTime with Seconds, so the kind of wait passed below tells which clock the value
    // belongs to.
    s.wakeTime = s.scheduler->time().unscaledTime() + seconds;
    s.scheduler->Suspend(s, RoutineState::Wait::SecondsRealtime);
}

void Until::await_suspend(Routine::Handle h) {
    RoutineState& s = *h.promise().state;
    // await_ready has already found the condition false once; it moves into the state for the
    // later checks.
    s.condition = std::move(condition);
    s.scheduler->Suspend(s, RoutineState::Wait::Until);
}

}  // namespace engine
