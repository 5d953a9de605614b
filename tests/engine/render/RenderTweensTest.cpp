// Fades and colour tweens of sprites and world labels.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/RenderTweens.h"

using namespace engine;

TEST(RenderTweens, FadeMovesOnlyAlphaAndColorToAllChannels) {
    Scene scene;
    scene.time().SetFixedStep(0.1f);
    GameObject* door = scene.CreateObject("Door");
    auto* sprite = door->AddComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    bool done = false;
    // The linear ease makes the halfway value predictable: 0.5 s into a one-second fade, alpha is
    // 1 - 0.5 = 0.5.
    tween::Fade(sprite, 0, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    scene.Advance(0.5f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.2f);
    scene.Advance(0.5f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);

    auto* label = scene.CreateObject("Code")->AddComponent<TextLabel>();
    tween::ColorTo(label, Color{1, 0, 0, 0.5f}, 0.2f).SetEase(Ease::Linear);
    // Runs past the 0.2 s duration: the tween must stop exactly on its target, without overshoot.
    scene.Advance(0.4f);
    EXPECT_EQ(label->color, (Color{1, 0, 0, 0.5f}));
    tween::Fade(label, 1, 1);
    // Destroyed while its fade is still running, so label must not be used after this.
    scene.Destroy(label->gameObject());
    scene.Advance(0.5f);  // the tween goes with its target
}
