// The tutorial panel: messages fading in and out, callbacks chaining a second message, silence
// in help mode, and a level change dropping the message with its callback.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HelpWorld.h"
#include "engine/core/GameObject.h"
#include "game/Core/GameEvents.h"

using namespace engine;
using DefaultNamespace::GameEvents;
using helptest::HelpWorld;

namespace {
class Tutorial : public ::testing::Test {
protected:
    bool PanelOn() const { return tutorial->contentGroup->gameObject()->activeSelf(); }
    float Alpha() const { return tutorial->contentGroup->alpha; }
    std::string Message() const { return tutorial->message->text; }
    std::string Text(const char* key) { return world.texts().Get(key); }
    // The text is copied into the closure because the callback runs long after this call has
    // returned; the log is reached through the fixture.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }

    HelpWorld world;
    TutorialController* tutorial = world.tutorial;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(Tutorial, TheMessageFadesInWithItsTextAndTheContinueCaption) {
    ASSERT_TRUE(tutorial);
    // The lookup without a scene has to find the same controller as the one by scene that
    // HelpWorld uses.
    EXPECT_EQ(TutorialController::Instance(), tutorial);
    EXPECT_FALSE(PanelOn());
    tutorial->ShowMessage("Tutorial.Intro00");
    EXPECT_TRUE(PanelOn());
    // The panel is on and its text set before any tick, but still fully transparent: the fade
    // needs time to pass.
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(Message(), Text("Tutorial.Intro00"));
    EXPECT_EQ(tutorial->continueButton->text, "Got it");
    world.scene.Advance(0.15f);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 1);
    // 0.35 s in total, by which the fade must be complete; at 0.15 s it was still under way.
    world.scene.Advance(0.2f);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(Tutorial, DismissingFadesOutAndItsCallbackChainsTheNextMessage) {
    tutorial->ShowMessage("Tutorial.Intro00", [this] {
        log.push_back("first dismissed");
        tutorial->ShowMessage("Tutorial.Intro01", Note("second dismissed"));
    });
    world.scene.Advance(0.4f);
    tutorial->HideMessage();
    world.scene.Advance(0.15f);
    EXPECT_TRUE(PanelOn());
    EXPECT_LT(Alpha(), 0.8f);
    // The old text stays and the callback waits until the fade out is over, so the next message
    // cannot replace a text that is still visible.
    EXPECT_EQ(Message(), Text("Tutorial.Intro00"));
    EXPECT_TRUE(log.empty());
    world.scene.Advance(0.2f);
    // 0.35 s after the dismissal the callback has run and has itself shown the second message,
    // which is why the panel is still on.
    EXPECT_EQ(log, std::vector<std::string>{"first dismissed"});
    EXPECT_TRUE(PanelOn());
    EXPECT_EQ(Message(), Text("Tutorial.Intro01"));
    EXPECT_LT(Alpha(), 0.5f) << "the second message fades in";
    world.scene.Advance(0.35f);
    EXPECT_EQ(Alpha(), 1);

    // With true there is no fade: the panel is off and the callback has run before the call
    // returns.
    tutorial->HideMessage(true);
    EXPECT_FALSE(PanelOn());
    EXPECT_EQ(log, (std::vector<std::string>{"first dismissed", "second dismissed"}));
}

TEST_F(Tutorial, InHelpModeNothingShowsAndTheCallbackNeverRuns) {
    world.StartHelp("Walkthrough");
    tutorial->ShowMessage("Tutorial.Intro00", Note("callback"));
    EXPECT_FALSE(PanelOn());
    tutorial->HideMessage(true);
    world.scene.Advance(1);
    world.help->Clean();
    // Help mode is over by now, so a callback that had only been held back would run here. The
    // message was dropped, not postponed.
    tutorial->HideMessage(true);
    EXPECT_TRUE(log.empty());
}

TEST_F(Tutorial, ALevelChangeOrFailureHidesTheMessageAtOnceWithoutItsCallback) {
    // Three ways to drop a message, each tried on one that is showing and on one that is fading
    // out.
    const std::vector<std::pair<const char*, std::function<void()>>> drops = {
        {"the game manager's reset", [this] { tutorial->Reset(); }},
        {"the loading cover", [] { GameEvents::OnLoadingScreenShown.Raise(); }},
        {"a failed level", [] { GameEvents::OnLevelFailed.Raise(3); }},
    };
    for (const auto& [what, drop] : drops) {
        SCOPED_TRACE(what);
        for (bool fadingOut : {false, true}) {
            tutorial->ShowMessage("Tutorial.Intro02", Note("callback"));
            world.scene.Advance(0.1f);
            // Once a dismissal has started, its callback is due at the end of the fade, so the
            // drop has to cancel that as well.
            if (fadingOut) tutorial->HideMessage();
            world.scene.Advance(0.1f);
            drop();
            EXPECT_FALSE(PanelOn());
            // Long enough for a leftover fade to finish, which would run the callback or touch the
            // panel again.
            world.scene.Advance(1);
            EXPECT_FALSE(PanelOn());
            EXPECT_TRUE(log.empty());
        }
    }
}

TEST_F(Tutorial, OverlappingOrRepeatedDismissalsRunEachCallbackOnce) {
    // A second tap on continue while the message fades out only hurries the fade.
    tutorial->ShowMessage("Tutorial.Intro00", [this] {
        log.push_back("first");
        tutorial->ShowMessage("Tutorial.Intro01", Note("second"));
    });
    world.scene.Advance(0.4f);
    tutorial->HideMessage();
    world.scene.Advance(0.1f);
    // No tick comes between this call and the check, so the second dismissal must end the fade and
    // run the callback itself.
    tutorial->HideMessage();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // Any remainder of the old fade would hide the chained message within this second.
    world.scene.Advance(1);
    EXPECT_TRUE(PanelOn()) << "the chained message stays until it is dismissed";
    EXPECT_EQ(Message(), Text("Tutorial.Intro01"));
    EXPECT_EQ(log, std::vector<std::string>{"first"});

    // A message shown while the last one fades out: the last one's callback runs, the new one's
    // waits for its own dismissal.
    tutorial->HideMessage();
    world.scene.Advance(0.1f);
    // Showing a message ends the pending fade at once: "second" is logged during this call, while
    // "third" stays with the new message.
    tutorial->ShowMessage("Tutorial.Intro03", Note("third"));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Message(), Text("Tutorial.Intro03"));
    world.scene.Advance(0.5f);
    EXPECT_TRUE(PanelOn());

    // Hiding a panel that is already hidden runs nothing again.
    tutorial->HideMessage(true);
    tutorial->HideMessage(true);
    tutorial->HideMessage();
    world.scene.Advance(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
}
