// Routines: C++20 coroutines that wait across frames.
//
//   engine::Routine Blink() {
//       co_await engine::Seconds(0.5f);     // scaled game time
//       co_await engine::NextFrame();
//       co_await engine::Until([&] { return ready; });
//       co_await StartRoutine(Other());     // waits until Other() has finished
//   }
//
// A routine belongs to a behaviour (or to the scene) and is stopped, its frame destroyed, when
// that behaviour's object is deactivated or destroyed.
#pragma once

#include <functional>
#include <memory>

#include "engine/routine/Coroutine.h"

namespace engine {

class Behaviour;
class RoutineScheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(_handle); }
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

    // Awaiting a routine starts it (owned like the awaiting routine) and waits for its end.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle _handle;
};

// A started routine: stop it, ask whether it finished, or co_await it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    explicit operator bool() const { return static_cast<bool>(_state); }
    const std::shared_ptr<RoutineState>& state() const { return _state; }

    struct Awaiter {
        std::shared_ptr<RoutineState> awaited;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {_state}; }

private:
    std::shared_ptr<RoutineState> _state;
};

struct Routine::Awaiter {
    Routine routine;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine step (after that frame's Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time (never less than one frame).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The same on the unscaled clock (runs while the game's time is paused).
struct SecondsRealtime {
    float seconds;
    explicit SecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds; it is checked once per frame, after Update.
// GCC 12 may destroy the temporaries of a co_await expression twice, so a lambda written inside
// `co_await Until(...)` must capture only references or plain pointers. Anything owning (a
// shared_ptr, a string) goes into a named awaiter first: `Until ready(...); co_await ready;`.
struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
