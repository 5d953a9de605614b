// Routines: waits, nesting, ownership and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Logs each step with the frame it ran in, so a test can compare both the order and the timing of
// resumptions.
class Host : public Behaviour {
    KH_COMPONENT(Host, Behaviour)
public:
    std::vector<std::string> log;
    long Frame() const { return scene().time().frameCount(); }

    Routine Child() {
        log.push_back("child begins f" + std::to_string(Frame()));
        co_await NextFrame();
        log.push_back("child ends f" + std::to_string(Frame()));
    }
    Routine Parent() {
        log.push_back("parent begins f" + std::to_string(Frame()));
        // Starts the child as a routine of its own and waits on its handle. Further down the child
        // is awaited directly; both ways resume the parent in the frame the child ends.
        co_await StartRoutine(Child());
        log.push_back("parent resumes f" + std::to_string(Frame()));
        // Begins in frame 1 at t = 0.02, so it is due at 0.07: frame 3 (0.06) is too early and
        // frame 4 (0.08) resumes it.
        co_await Seconds(0.05f);
        log.push_back("parent after seconds f" + std::to_string(Frame()));
        co_await Child();
        log.push_back("parent done f" + std::to_string(Frame()));
    }
};
KH_REGISTER(Host) {}
}  // namespace

TEST(Routine, NestedRoutinesRunToTheirFirstWaitAtOnce) {
    Scene scene;
    scene.time().SetFixedStep(0.02f);
    auto* h = scene.CreateObject("H")->AddComponent<Host>();
    RoutineHandle r = h->StartRoutine(h->Parent());
    // No Tick has run yet, so both entries come from inside StartRoutine itself.
    EXPECT_EQ(h->log, (std::vector<std::string>{"parent begins f0", "child begins f0"}));
    // The fixed step replaces the 0 passed here. Frame 5 finishes the parent; the remaining ticks
    // show that nothing more is logged.
    for (int i = 0; i < 8; ++i) scene.Tick(0);
    EXPECT_EQ(h->log, (std::vector<std::string>{
                          "parent begins f0", "child begins f0", "child ends f1",
                          "parent resumes f1",
                          "parent after seconds f4",  // 0.05 s at 0.02 s a frame: t = 0.08
                          "child begins f4", "child ends f5", "parent done f5"}));
    EXPECT_TRUE(r.IsDone());
}

TEST(Routine, SecondsFollowTheScaledClockAndRealtimeDoesNot) {
    Scene scene;
    scene.time().SetFixedStep(0.1f);
    auto* h = scene.CreateObject("H")->AddComponent<Host>();
    bool scaled = false, real = false;
    // The flag is a parameter, not a capture: the coroutine keeps its parameters, but captures
    // would live in the temporary lambda, which is gone after this statement.
    h->StartRoutine([](bool& flag) -> Routine { co_await Seconds(0.25f); flag = true; }(scaled));
    h->StartRoutine([](bool& flag) -> Routine { co_await SecondsRealtime(0.25f); flag = true; }(real));
    scene.time().SetTimeScale(0);
    // Five steps of 0.1 s bring the unscaled clock to 0.5 s, past the 0.25 s wait, while the
    // scaled clock stands still.
    for (int i = 0; i < 5; ++i) scene.Tick(0);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    scene.time().SetTimeScale(1);
    // The scaled wait starts counting only now: three steps make 0.3 s.
    for (int i = 0; i < 3; ++i) scene.Tick(0);
    EXPECT_TRUE(scaled);
}

TEST(Routine, UntilAndEndOfFrame) {
    Scene scene;
    auto* h = scene.CreateObject("H")->AddComponent<Host>();
    bool gate = false;
    int stage = 0;
    h->StartRoutine([](bool& g, int& s) -> Routine {
        co_await Until([&] { return g; });
        s = 1;
        co_await EndOfFrame();
        s = 2;
    }(gate, stage));
    scene.Tick(0.016f);
    EXPECT_EQ(stage, 0);
    gate = true;
    scene.Tick(0.016f);
    EXPECT_EQ(stage, 2);  // the end of the same frame
}

TEST(Routine, StoppedWhenTheOwnerIsDeactivatedOrDestroyedButNotWhenDisabled) {
    Scene scene;
    GameObject* o = scene.CreateObject("H");
    auto* h = o->AddComponent<Host>();
    int ticks = 0;
    // Counts once on starting and once per resumption: 1 at the start, 2 after the first tick, 3
    // after the tick with the component disabled.
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    RoutineHandle r = h->StartRoutine(counter(ticks));
    scene.Tick(0.016f);
    h->SetEnabled(false);
    scene.Tick(0.016f);
    EXPECT_EQ(ticks, 3);
    o->SetActive(false);
    // Deactivating stops the routine at once, without waiting for a tick.
    EXPECT_TRUE(r.IsDone());
    scene.Tick(0.016f);
    EXPECT_EQ(ticks, 3);
    o->SetActive(true);
    h->SetEnabled(true);
    // Activating again does not bring back the stopped routine, so a new one is needed for the
    // destroy case.
    r = h->StartRoutine(counter(ticks));
    scene.Destroy(o);
    scene.Tick(0.016f);
    // The handle can still be asked after its owner has been destroyed.
    EXPECT_TRUE(r.IsDone());
    EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST(Routine, ARoutineMayStopItself) {
    Scene scene;
    auto* h = scene.CreateObject("H")->AddComponent<Host>();
    int after = 0;
    h->StartRoutine([](Host* self, int& n) -> Routine {
        co_await NextFrame();
        // The call returns into the still running body, which goes on to the next co_await and is
        // never resumed from there, so n stays 0.
        self->StopAllRoutines();
        co_await NextFrame();
        ++n;
    }(h, after));
    for (int i = 0; i < 3; ++i) scene.Tick(0.016f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene.routines().runningCount(), 0u);
}
