// Runs the scene's routines: resumes each when what it waits for has come.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Coroutine.h"

#include "engine/routine/Routine.h"

namespace engine {

class Time;
class Object;

struct RoutineState {
    enum class Wait { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, Routine };

    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    const Behaviour* owner = nullptr;  // null for routines of the scene itself
    Wait wait = Wait::None;
    long readyFrame = 0;  // NextFrame/EndOfFrame: the frame from which it may resume
    double wakeTime = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    std::vector<std::weak_ptr<RoutineState>> waiters;  // routines awaiting this one
    bool done = false;
    bool running = false;  // inside its own body right now
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine and runs it to its first wait before returning.
    RoutineHandle Start(Routine routine, const Behaviour* owner);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAllOwnedBy(const Behaviour* owner);
    void StopAll();

    // Once per frame after Update: every wait but end-of-frame.
    void RunFrameStep();
    // After the frame is drawn.
    void RunEndOfFrame();

    size_t runningCount() const;
    const Time& time() const { return _time; }

    // Used by the awaiters.
    void Suspend(RoutineState& state, RoutineState::Wait wait);

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Compact();

    const Time& _time;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    int _depth = 0;  // nesting of Run* calls; compaction waits for the outermost
    bool _inEndOfFrame = false;
};

}  // namespace engine
