// The step shared by the drag behaviours: the finger's world offset since the press, added to
// the target's local position at the press and clamped to the limits on the axes that move.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

class DragStep {
public:
    // The lower limit is tested first, so a range given upside down reads its lower end.
    static float ClampToLimits(float value, engine::Vec2 limits) {
        if (value < limits.x) return limits.x;
        if (value > limits.y) return limits.y;
        return value;
    }

    // An axis that does not move keeps its value at the press, even outside its limits; z is kept.
    static engine::Vec3 TargetPosition(engine::Vec3 initial, engine::Vec3 tap, engine::Vec3 pointer,
                                       engine::Vec2 horizontalLimits, engine::Vec2 verticalLimits,
                                       bool moveX, bool moveY) {
        float x = ClampToLimits(initial.x + pointer.x - tap.x, horizontalLimits);
        float y = ClampToLimits(initial.y + pointer.y - tap.y, verticalLimits);
        if (!moveX) x = initial.x;
        if (!moveY) y = initial.y;
        return {x, y, initial.z};
    }

    // A screen point (pixels) in world coordinates through `camera` at depth 0; the origin without
    // a camera.
    static engine::Vec3 ScreenToWorld(const engine::Camera* camera, engine::Vec2 screen) {
        if (!camera) return {};
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    }

    // The dragged transform of `owner`, with one warning when the template left it unset.
    static engine::Transform* RequireTarget(const engine::Component& owner,
                                            const engine::Ref<engine::Transform>& target) {
        engine::Transform* t = target.get();
        if (!t)
            engine::Log::WarningOnce(owner.transform()->path() + ": " + owner.type().name +
                                     " has no dragTarget; drags do nothing");
        return t;
    }

    // The camera seen at start, or the main camera if that one has gone.
    static engine::Camera* CameraOf(const engine::Component& owner,
                                    const engine::Ref<engine::Camera>& seen) {
        if (engine::Camera* c = seen.get()) return c;
        return engine::Camera::main(owner.scene());
    }
};
