/*
 * Counts quiet frames in a row to tell when a scene has settled, and can step the scene itself
 * until then.
 */
#include "app/Settle.h"

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace keyhole {

bool Quiet(engine::Scene& scene) {
    if (const auto* assets = scene.FindSystem<engine::Assets>();
        assets && assets->pendingCount() > 0)
        return false;
    if (const auto* tweens = scene.FindSystem<engine::Tweens>();
        tweens && tweens->FiniteActiveCount() > 0)
        return false;
    return true;
}

bool SettleWatch::AfterFrame(engine::Scene& scene) {
    // One busy frame starts the count again from 0.
    _quiet = Quiet(scene) ? _quiet + 1 : 0;
    return _quiet >= QUIET_FRAMES;
}

long RunUntilSettled(engine::Scene& scene, bool& settled, float maxSeconds) {
    const float step = scene.time().fixedStep() > 0 ? scene.time().fixedStep() : 1.0f / 60.0f;
    // The extra one makes up for the cast dropping a fraction, and lets one frame run even when
    // maxSeconds is 0.
    const long maxFrames = static_cast<long>(maxSeconds / step) + 1;
    SettleWatch watch;
    long frames = 0;
    settled = false;
    while (frames < maxFrames && !settled) {
        scene.Tick(step);
        ++frames;
        settled = watch.AfterFrame(scene);
    }
    return frames;
}

}  // namespace keyhole
