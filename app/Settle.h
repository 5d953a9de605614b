// When a scene's start has settled: nothing loading in the background and no tween left that
// will end by itself (endless ones, a turning key or a pulsing button, do not count).
#pragma once

namespace engine {
class Scene;
}

namespace keyhole {

bool Settled(engine::Scene& scene);

// Steps the scene on its fixed step until it has settled (at least `minFrames` frames, at most
// `maxSeconds` of game time). Returns the frames run; `settled` says whether it got there.
long RunUntilSettled(engine::Scene& scene, bool& settled, float maxSeconds = 15,
                     long minFrames = 2);

}  // namespace keyhole
