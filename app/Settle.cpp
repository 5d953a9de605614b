#include "app/Settle.h"

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace keyhole {

bool Settled(engine::Scene& scene) {
    if (const auto* assets = scene.FindSystem<engine::Assets>();
        assets && assets->pendingCount() > 0)
        return false;
    if (const auto* tweens = scene.FindSystem<engine::Tweens>();
        tweens && tweens->FiniteActiveCount() > 0)
        return false;
    return true;
}

long RunUntilSettled(engine::Scene& scene, bool& settled, float maxSeconds, long minFrames) {
    const float step = scene.time().fixedStep() > 0 ? scene.time().fixedStep() : 1.0f / 60.0f;
    const long maxFrames = static_cast<long>(maxSeconds / step) + 1;
    long frames = 0;
    settled = false;
    while (frames < maxFrames) {
        scene.Tick(step);
        ++frames;
        if (frames >= minFrames && Settled(scene)) {
            settled = true;
            break;
        }
    }
    return frames;
}

}  // namespace keyhole
