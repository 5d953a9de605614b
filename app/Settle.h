// When a scene's start has settled: nothing loading in the background and no tween left that
// will end by itself (endless ones, a turning key or a pulsing button, do not count), for a
// quarter of a second in a row, so a fade that a routine starts a few frames late is waited for.
#pragma once

namespace engine {
class Scene;
}

namespace keyhole {

// Nothing is loading and no finite tween runs, this frame.
bool Quiet(engine::Scene& scene);

class SettleWatch {
public:
    static constexpr int QUIET_FRAMES = 15;
    // Call once after every frame; true once the scene has been quiet for QUIET_FRAMES frames.
    bool AfterFrame(engine::Scene& scene);

private:
    int _quiet = 0;
};

// Steps the scene on its fixed step until it has settled, at most `maxSeconds` of game time.
// Returns the frames run; `settled` says whether it got there.
long RunUntilSettled(engine::Scene& scene, bool& settled, float maxSeconds = 15);

}  // namespace keyhole
