// What is drawn over what around a room's start and end: the between-levels cover's caption goes
// and the room takes touches as soon as the room is ready (a tutorial message shown at its start
// answers during the fade), and the congratulation is never drawn over an open message.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/anim/Animator.h"
#include "game/Help/TutorialController.h"

using namespace flowtest;

namespace {
TutorialController& Tutorial(FlowWorld& w) {
    return *w.Find("/Interface/Tutorial")->GetComponent<TutorialController>();
}
}  // namespace

TEST(CoverMessages, TheRoomsFirstMessageAnswersWhileTheCoverClears) {
    FlowWorld w({.levels = Rooms(1, 1)});
    w.game().LoadLevel(1);
    EXPECT_TRUE(w.Active("/Interface/BetweenLevels/Loading")) << "loading";
    for (int i = 0; i < 600 && GameManager::CurrentLevelId() != 1; ++i) w.Frames(1);
    ASSERT_EQ(GameManager::CurrentLevelId(), 1);
    Tutorial(w).ShowMessage("Tutorial.Intro00", nullptr);  // as room 001 does at its start
    w.Frames(1);
    EXPECT_GT(w.Alpha("/Interface/BetweenLevels"), 0.5f) << "the cover is still clearing";
    EXPECT_FALSE(w.Active("/Interface/BetweenLevels/Loading")) << "no \"Loading\" over the room";
    EXPECT_FALSE(w.Blocking("/Interface/BetweenLevels"));
    ASSERT_EQ(w.Play("tap /Interface/Tutorial/Content/ContinueButton\nwait 0.35"), "");
    EXPECT_FALSE(w.Active("/Interface/Tutorial/Content")) << "the tap reached \"Got it\"";

    // The next load shows its caption again.
    w.game().LoadLevel(1);
    EXPECT_TRUE(w.Active("/Interface/BetweenLevels/Loading"));
}

TEST(CoverMessages, TheCongratulationClosesAnOpenMessageFirst) {
    FlowWorld w({.levels = Rooms(1, 1)});
    w.game().LoadLevel(1);
    ASSERT_TRUE(w.WaitForLevel(1));
    bool followed = false;
    Tutorial(w).ShowMessage("Tutorial.Intro00", [&followed] { followed = true; });
    ASSERT_EQ(w.Play("tap /SceneHolder/Level001/Solve\nwait 1.05"), "");
    ASSERT_EQ(w.prefs().GetInt("LEVEL001_STATE"), 2);
    EXPECT_FALSE(w.Active("/Interface/Tutorial/Content")) << "closed before the congratulation";
    EXPECT_FALSE(followed) << "what the message led to is moot in a solved room";
    EXPECT_TRUE(
        w.Find("/Interface/Splash")->GetComponent<engine::Animator>()->IsInState(0, "Show"));
}
