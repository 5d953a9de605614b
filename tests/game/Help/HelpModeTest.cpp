// Help mode: the walkthrough's frames, the delayed switch that shuts input off, completion,
// cleaning up, and the pause dialog hiding the layer in the middle of it all.
#include <gtest/gtest.h>

#include "HelpWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;
using helptest::HelpWorld;
using Mode = ExtendedInputModule::Mode;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

class HelpMode : public ::testing::Test {
protected:
    HelpWorld world;
    // Initialised from `world`, so it has to stay declared after it: members are built in the
    // order of their declaration.
    HelpManager* help = world.help;
};
}  // namespace

TEST_F(HelpMode, ASwitchOutsideHelpModeDoesNothing) {
    ASSERT_TRUE(help);
    help->SwitchToNextFrame(1);
    help->OnTouchPointClick(nullptr);
    EXPECT_EQ(help->pendingSwitchCount(), 0u);
    EXPECT_FALSE(help->HelpVisible());
    EXPECT_FALSE(help->Blocked());
    EXPECT_EQ(help->GetCurrentFrame(), nullptr);
    // Longer than the 1 s asked for above, so a switch that had been queued after all would have
    // run out by now and shown its effect.
    world.scene.Advance(1.5f);
    EXPECT_EQ(world.Filter(), Mode::Normal);
}

TEST_F(HelpMode, FramesSwitchAfterTheirDelayWithTheFrameHiddenMeanwhileAndTheWalkthroughCompletes) {
    world.StartHelp("Walkthrough");
    ASSERT_TRUE(help->controller());
    EXPECT_EQ(help->controller()->transform()->parent(), help->helpContainer->transform());
    EXPECT_EQ(world.Filter(), Mode::Help);
    EXPECT_TRUE(world.FrameShown(0));
    EXPECT_FALSE(world.FrameShown(1));
    EXPECT_FALSE(world.FrameShown(2));
    EXPECT_EQ(help->GetCurrentFrame(), help->controller()->frames[0].get());

    help->SwitchToNextFrame(0.6f);
    EXPECT_FALSE(world.FrameShown(0)) << "the frame hides at once";
    EXPECT_TRUE(help->Blocked());
    // 0.55 s is just short of the 0.6 s delay, and the 0.1 s further down takes the total to 0.65
    // s, so the two checks close in on the moment of the switch from both sides.
    world.scene.Advance(0.55f);
    EXPECT_TRUE(help->Blocked()) << "still switching";
    EXPECT_FALSE(world.FrameShown(1));
    world.scene.Advance(0.1f);
    EXPECT_FALSE(help->Blocked());
    EXPECT_TRUE(world.FrameShown(1));
    EXPECT_EQ(help->GetCurrentFrame(), help->controller()->frames[1].get());
    EXPECT_EQ(world.Filter(), Mode::Help);

    help->SwitchToNextFrame(0);
    EXPECT_FALSE(world.FrameShown(2)) << "a switch without delay still ends on a later frame";
    EXPECT_TRUE(help->Blocked());
    world.scene.Tick(FRAME);
    EXPECT_TRUE(world.FrameShown(2));

    help->SwitchToNextFrame();
    world.scene.Tick(FRAME);
    EXPECT_TRUE(help->controller()->Completed());
    EXPECT_EQ(world.Filter(), Mode::Normal) << "the player plays freely after the last frame";
    // Completing is not cleaning up: the walkthrough stays in place with its filter off until
    // Clean removes it.
    EXPECT_TRUE(help->HelpVisible());
    EXPECT_EQ(help->GetCurrentFrame(), nullptr);
    EXPECT_FALSE(help->Blocked());

    // A switch after completion changes nothing.
    help->SwitchToNextFrame(0.2f);
    world.scene.Advance(0.3f);
    // With three frames, index 3 is one past the last. It stays there, so further switches cannot
    // run beyond the list.
    EXPECT_EQ(help->controller()->currentFrameIndex(), 3);
    EXPECT_EQ(world.Filter(), Mode::Normal);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(world.FrameShown(i)) << i;

    help->Clean();
    // Destroyed objects are removed at the flush, so the container's children are counted after
    // it.
    world.scene.FlushDestroys();
    EXPECT_FALSE(help->HelpVisible());
    EXPECT_EQ(help->helpContainer->transform()->childCount(), 0);
    EXPECT_EQ(world.Filter(), Mode::Normal);
}

TEST_F(HelpMode, AWalkthroughCompletesAtTheEndOfItsFramesOrAtAnEmptyEntry) {
    struct Case {
        const char* walkthrough;
        // "Walkthrough" needs a switch for each of its three frames. "EndsEarly" is complete after
        // two, because an empty entry ends a walkthrough just as the end of the list does.
        int switches;  // to complete it
    };
    for (const Case c : {Case{"Walkthrough", 3}, Case{"EndsEarly", 2}}) {
        SCOPED_TRACE(c.walkthrough);
        world.StartHelp(c.walkthrough);
        for (int i = 0; i < c.switches; ++i) {
            EXPECT_FALSE(help->controller()->Completed()) << i;
            EXPECT_EQ(world.Filter(), Mode::Help);
            help->SwitchToNextFrame(0);
            world.scene.Tick(FRAME);
        }
        EXPECT_TRUE(help->controller()->Completed());
        EXPECT_EQ(world.Filter(), Mode::Normal);
        // One switch too many on purpose: the index must still equal the number of switches that
        // completed the walkthrough.
        help->SwitchToNextFrame(0);
        world.scene.Tick(FRAME);
        EXPECT_EQ(help->controller()->currentFrameIndex(), c.switches) << "the index stays";
        for (size_t i = 0; i < help->controller()->frames.size(); ++i) {
            // An empty entry is a legal part of the list, so it is skipped here rather than
            // dereferenced.
            if (const HelpFrame* f = help->controller()->frames[i].get()) {
                EXPECT_FALSE(f->gameObject()->activeSelf()) << "frame " << i;
            }
        }
        help->Clean();
        world.scene.FlushDestroys();
    }
}

TEST_F(HelpMode, ATemplateWithNothingToShowNeverLeavesTouchesFiltered) {
    world.StartHelp("Empty");
    EXPECT_TRUE(help->HelpVisible());
    EXPECT_TRUE(help->controller()->Completed());
    EXPECT_EQ(world.Filter(), Mode::Normal) << "no frame: the filter would let nothing through";
    help->Clean();

    std::vector<std::string> logged;
    Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    world.StartHelp("NoController");
    // The sink holds a reference to `logged`, so it is taken out before that vector goes out of
    // scope. Doing it right after StartHelp also keeps messages from the later steps out of the
    // count.
    Log::SetSink({});
    world.scene.FlushDestroys();
    EXPECT_FALSE(help->HelpVisible());
    EXPECT_EQ(world.Filter(), Mode::Normal);
    EXPECT_EQ(help->helpContainer->transform()->childCount(), 0);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Help/NoController"), std::string::npos) << logged[0];
}

TEST_F(HelpMode, PendingSwitchesAdvanceOneFrameEachInOrderOfExpiry) {
    world.StartHelp("Walkthrough");
    help->SwitchToNextFrame(0.5f);
    // Both delays run from the same moment, so the later call expires first. At 0.3 s it has moved
    // the walkthrough to frame 1, and at 0.6 s the earlier call moves it on to frame 2. A switch
    // thus advances from whatever frame is current when it expires.
    help->SwitchToNextFrame(0.2f);
    EXPECT_EQ(help->pendingSwitchCount(), 2u);
    world.scene.Advance(0.3f);
    EXPECT_TRUE(world.FrameShown(1));
    world.scene.Advance(0.3f);
    EXPECT_FALSE(world.FrameShown(1));
    EXPECT_TRUE(world.FrameShown(2));
    EXPECT_EQ(help->pendingSwitchCount(), 0u);
}

TEST_F(HelpMode, ATouchPointTapAdvancesOnlyAFrameThatAsksForItOrOneMarkedReady) {
    world.StartHelp("Walkthrough");
    EXPECT_FALSE(help->FrameSwitchOnTouch());
    help->OnTouchPointClick(nullptr);
    world.scene.Tick(FRAME);
    EXPECT_TRUE(world.FrameShown(0)) << "the lamp frame waits for the room";

    // The mark lets one tap through on a frame that does not switch on touch by itself. The tap
    // after it, on frame 1, is ignored again.
    help->MarkAsReadyToSwitch();
    help->OnTouchPointClick(nullptr);
    world.scene.Tick(FRAME);
    EXPECT_TRUE(world.FrameShown(1));
    help->OnTouchPointClick(nullptr);
    world.scene.Tick(FRAME);
    EXPECT_TRUE(world.FrameShown(1)) << "the mark is cleared by the switch";

    help->SwitchToNextFrame(0);
    world.scene.Tick(FRAME);
    ASSERT_TRUE(world.FrameShown(2));
    EXPECT_TRUE(help->FrameSwitchOnTouch());
    help->OnTouchPointClick(nullptr);
    EXPECT_TRUE(help->Blocked());
    world.scene.Advance(0.25f);
    EXPECT_FALSE(help->controller()->Completed()) << "the frame's own delay is 0.3 s";
    world.scene.Advance(0.1f);
    EXPECT_TRUE(help->controller()->Completed());
    EXPECT_FALSE(help->FrameSwitchOnTouch());
}

TEST_F(HelpMode, CleaningDropsTheSwitchesStillPending) {
    world.StartHelp("Walkthrough");
    help->SwitchToNextFrame(0.5f);
    help->Clean();
    world.StartHelp("Walkthrough");
    // 0.7 s is more than the 0.5 s of the dropped switch, so a leftover would have advanced the
    // new walkthrough by now.
    world.scene.Advance(0.7f);
    EXPECT_TRUE(world.FrameShown(0)) << "the old switch must not advance the new walkthrough";
    EXPECT_FALSE(help->Blocked());
}

TEST_F(HelpMode, PauseHidesTheLayerWithTheFilterOffAndShowRestoresBoth) {
    world.StartHelp("Walkthrough");
    help->Hide();
    EXPECT_FALSE(help->gameObject()->activeSelf());
    EXPECT_FALSE(world.Frame(0)->activeInHierarchy());
    EXPECT_EQ(world.Filter(), Mode::Normal) << "the pause dialog must be usable";
    // Hiding twice must not make the layer forget that the filter was on, and a single Show has to
    // undo both calls.
    help->Hide();  // the last-level dialog over the pause dialog
    help->Show();
    EXPECT_TRUE(help->gameObject()->activeSelf());
    EXPECT_TRUE(world.Frame(0)->activeInHierarchy());
    EXPECT_EQ(world.Filter(), Mode::Help);

    // Help was over before the pause: it stays off after it.
    for (int i = 0; i < 3; ++i) {
        // Three switches take the walkthrough past its last frame, so the filter is already off
        // when the layer is hidden.
        help->SwitchToNextFrame(0);
        world.scene.Tick(FRAME);
    }
    help->Hide();
    help->Show();
    EXPECT_EQ(world.Filter(), Mode::Normal);
}

TEST_F(HelpMode, ASwitchPendingOrAskedForWhileHiddenCompletesOnceTheLayerIsBack) {
    world.StartHelp("Walkthrough");
    help->SwitchToNextFrame(0.3f);
    world.scene.Advance(0.1f);
    help->Hide();
    // The delay keeps running while the layer is hidden: 0.1 s had passed before, so the remaining
    // 0.2 s run out here. The frame itself appears on the first tick after Show.
    world.scene.Advance(1.0f);
    EXPECT_EQ(world.Filter(), Mode::Normal);
    help->Show();
    EXPECT_EQ(world.Filter(), Mode::Help);
    world.scene.Tick(FRAME);
    EXPECT_TRUE(world.FrameShown(1)) << "the delay ran out during the pause";
    EXPECT_FALSE(help->Blocked());

    help->Hide();
    help->SwitchToNextFrame(1.0f);  // the room's own step, while the dialog is up
    world.scene.Advance(0.5f);
    help->Show();
    // Of the 1 s delay, 0.5 s passed hidden and 0.4 s after Show, so at 0.9 s the switch is still
    // pending. The next 0.15 s take it to 1.05 s and frame 2 appears.
    world.scene.Advance(0.4f);
    EXPECT_TRUE(help->Blocked()) << "the rest of the delay is still to run";
    EXPECT_EQ(world.Filter(), Mode::Help);
    world.scene.Advance(0.15f);
    EXPECT_TRUE(world.FrameShown(2));
    EXPECT_FALSE(help->Blocked());

    help->Hide();
    help->Block();  // hidden with no switch to bring it back: Show must not leave it so
    help->Show();
    EXPECT_FALSE(help->Blocked());
    EXPECT_TRUE(world.FrameShown(2));
}

TEST_F(HelpMode, ShowAfterTheWalkthroughWasCleanedOrRestartedDuringThePause) {
    world.StartHelp("Walkthrough");
    help->Hide();
    help->Clean();  // "Restart" from the pause dialog
    // The walkthrough that was running at Hide no longer exists. Show must go by what is there
    // now: a restored filter would have no frame to let touches through.
    help->Show();
    EXPECT_EQ(world.Filter(), Mode::Normal) << "no walkthrough: nothing must be filtered";

    help->Hide();
    world.StartHelp("Walkthrough");  // a help restart while the layer is hidden
    // Starting a walkthrough under a hidden layer leaves the filter off, so the dialog on top
    // stays usable. The filter comes on with Show.
    EXPECT_EQ(world.Filter(), Mode::Normal);
    help->Show();
    EXPECT_EQ(world.Filter(), Mode::Help);
    EXPECT_TRUE(world.Frame(0)->activeInHierarchy());
}
