// A scene on a fixed 1/60 s step with one object, for the tween tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

inline constexpr float STEP = 1.0f / 60.0f;

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        scene.time().SetFixedStep(STEP);
        scene.random().Seed(7);
        object = scene.CreateObject("Box");
        box = object->transform();
    }

    // Runs `frames` whole frames.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(STEP);
    }
    long Frame() const { return scene.time().frameCount(); }
    engine::Tweens& tweens() { return scene.System<engine::Tweens>(); }

    engine::Scene scene;
    engine::GameObject* object = nullptr;
    engine::Transform* box = nullptr;
};

}  // namespace tweentest
