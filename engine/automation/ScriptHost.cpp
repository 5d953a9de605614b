/*
 * Holds the defaults of a host that draws nothing: a step ticks the scene, a touch aims at the
 * object's position, and screenshots report failure.
 */
#include "engine/automation/ScriptHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void ScriptHost::Step() {
    Scene& s = scene();
    s.Tick(s.time().fixedStep());
}

Vec3 ScriptHost::TouchPoint(const GameObject& object) {
    return object.transform()->position();
}

ScriptScreenshotResult ScriptHost::Screenshot(const std::string& /*path*/) {
    return {false, "no renderer in this run"};
}

}  // namespace engine
