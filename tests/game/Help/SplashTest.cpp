// The congratulation splash: a random phrase after a completed level, the end of its animation
// unlocking the corridor, and leaving the level while it plays running it out at once.
#include <gtest/gtest.h>

#include <string>

#include "HelpWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Core/GameEvents.h"

using namespace engine;
using DefaultNamespace::GameEvents;
using helptest::HelpWorld;

namespace {
class Splash : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(splash);
        GameEvents::OnCongratulationsCompleted.Add(
            GameEvents::Handler::Function(this, [this] { ++congratulations; }));
    }
    // Takes one digit only: 7 gives Splash.Phrase07, while 10 would give Splash.Phrase010.
    std::string Phrase(int index) {
        return world.texts().Get("Splash.Phrase0" + std::to_string(index));
    }
    bool Playing() const { return splash->animator()->IsInState(0, "Show"); }
    CanvasGroup* Panel() const {
        return splash->transform()->Find("Panel")->gameObject()->GetComponent<CanvasGroup>();
    }

    // Declared before splash, whose initializer reads it.
    HelpWorld world;
    UI::SplashMessageController* splash = world.splash;
    int congratulations = 0;
};
}  // namespace

TEST_F(Splash, ACompletedLevelPlaysARandomPhraseAndItsEndUnlocksTheCorridor) {
    world.scene.random().Seed(2024);
    // A twin of the scene's generator with the same seed. It predicts the phrases only while the
    // scene draws one Range(0, 10) per completed level and nothing else; one more draw would put
    // the two out of step.
    Random expected(2024);
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        GameEvents::OnLevelCompleted.Raise(level);
        EXPECT_EQ(splash->label()->text, Phrase(expected.Range(0, 10)));
        world.scene.Tick(1.0f / 60.0f);
        EXPECT_TRUE(Playing());
        world.scene.Advance(1.0f);
        EXPECT_GT(Panel()->alpha, 0.9f) << "the phrase is on screen";
        // About 2.12 s have passed since the level was completed and the end must not have come;
        // the next 0.2 s, to about 2.32 s, must bring it. For level 5 the count goes from 0 to 1,
        // for level 6 from 1 to 2.
        world.scene.Advance(1.1f);
        EXPECT_EQ(congratulations, level - 5) << "not before the animation's end";
        world.scene.Advance(0.2f);
        EXPECT_EQ(congratulations, level - 4);
        EXPECT_FALSE(Playing());
        EXPECT_EQ(Panel()->alpha, 0);
    }
}

TEST_F(Splash, LeavingTheLevelWhileItPlaysRunsItOutAtOnceAndStillUnlocks) {
    GameEvents::OnLevelCompleted.Raise(9);
    world.scene.Advance(0.5f);
    GameEvents::OnLoadingScreenShown.Raise();
    EXPECT_EQ(splash->animator()->speed, 100);
    // One frame at this speed covers about 1.67 s, just short of what is left, so a single frame
    // would not do.
    world.scene.Advance(0.05f);  // 1.7 s of splash left: three frames at 100 times speed
    EXPECT_EQ(congratulations, 1);
    EXPECT_FALSE(Playing());
    world.scene.Advance(1);
    EXPECT_EQ(congratulations, 1) << "once";
    EXPECT_EQ(splash->animator()->speed, 100) << "until the next completed level";
    GameEvents::OnLevelCompleted.Raise(10);
    // The speed has to go back to normal here, or the next phrase would flash past.
    EXPECT_EQ(splash->animator()->speed, 1);

    // The cover shown with no splash playing changes nothing.
    world.scene.Advance(2.5f);
    // The second splash has run to its end by now, so the cover that follows finds nothing to
    // hurry.
    EXPECT_EQ(congratulations, 2);
    GameEvents::OnLoadingScreenShown.Raise();
    world.scene.Advance(1);
    EXPECT_EQ(congratulations, 2);
}

TEST_F(Splash, ASwitchedOffSplashIgnoresTheNotifications) {
    splash->gameObject()->SetActive(false);
    GameEvents::OnLevelCompleted.Raise(3);
    EXPECT_EQ(splash->label()->text, "");
    // Switching it back on must not play the level missed meanwhile; only a new notification
    // starts a splash.
    splash->gameObject()->SetActive(true);
    world.scene.Advance(2.5f);
    EXPECT_EQ(congratulations, 0);
    GameEvents::OnLevelCompleted.Raise(3);
    world.scene.Advance(2.5f);
    EXPECT_EQ(congratulations, 1);
}
