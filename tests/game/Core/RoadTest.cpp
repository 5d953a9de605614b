// The road of one level on the real main scene: from the menu behind the cover into a room,
// through its door and the corridor into the next room.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "Journal.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Core/EventsManager.h"
#include "game/Core/GameEvents.h"
#include "game/Core/LevelController.h"

using namespace flowtest;
using DefaultNamespace::GameEvents;

namespace {
engine::CanvasGroup* Cover(FlowWorld& w) {
    return w.Find("/Interface/BetweenLevels")->GetComponent<engine::CanvasGroup>();
}
}  // namespace

TEST(Road, FromTheMenuThroughOneRoomIntoTheNext) {
    FlowWorld w({.levels = Rooms(1, 2)});
    Journal journal;
    journal.Listen();

    // Continue: the cover starts blocking at once and fades in over half a second.
    ASSERT_EQ(w.Play("tap /Interface/MainMenu/MenuAndroid/ContinueButton"), "");
    EXPECT_EQ(w.Plays("Tap"), 1);
    EXPECT_TRUE(Cover(w)->blocksRaycasts);
    EXPECT_EQ(w.ads.Count("Hide Banner"), 1);
    w.Run(0.25f);
    EXPECT_GT(Cover(w)->alpha, 0.2f);
    EXPECT_LT(Cover(w)->alpha, 0.9f);
    EXPECT_TRUE(journal.entries.empty());
    w.Run(0.3f);
    ASSERT_GE(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0], "cover shown");
    EXPECT_EQ(journal.entries[1], "ShowGame");
    // Opaque at 0.5 s; the room is ready a frame later, so the fade out may already have begun.
    EXPECT_GT(Cover(w)->alpha, 0.9f);

    // The room is built, announced and captioned behind the cover, which then fades out.
    ASSERT_TRUE(w.WaitForLevel(1));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"cover shown", "ShowGame", "started 1"}));
    LevelController* level = w.game().GetCurrentLevel();
    EXPECT_EQ(level->id, 1);
    EXPECT_EQ(level->transform()->parent(), w.Find("/SceneHolder")->transform());
    EXPECT_EQ(level->transform()->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_FALSE(w.Active("/Interface/MainMenu"));
    EXPECT_TRUE(w.Active("/Interface/Inventory"));
    EXPECT_EQ(w.Find("/Interface/Inventory/Caption/Text")->GetComponent<engine::Text>()->text,
              "Level 001");
    EXPECT_FALSE(Cover(w)->blocksRaycasts);
    EXPECT_EQ(w.ads.Count("Show Banner"), 1);
    EXPECT_EQ(w.ads.Count("CanShow Interstitial"), 0) << "no interstitial before level 7";

    // The puzzle is solved: the door can no longer be tapped and fades; the corridor appears.
    ASSERT_EQ(w.Play("tap /SceneHolder/Level001/Solve"), "");
    EXPECT_EQ(w.Plays("OpenDoor"), 1);
    EXPECT_TRUE(w.Active("/Corridor"));
    EXPECT_TRUE(w.Active("/Corridor/Arrow"));
    EXPECT_FALSE(w.Active("/Corridor/Emblem"));
    EXPECT_FALSE(level->door->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(w.prefs().GetInt("LEVEL001_STATE"), 1) << "completed only once the door has faded";
    w.Run(1.05f);
    EXPECT_EQ(level->door->color.a, 0);
    EXPECT_EQ(w.prefs().GetInt("LEVEL001_STATE"), 2);
    EXPECT_EQ(w.prefs().GetInt("LEVEL002_STATE"), 1);
    EXPECT_FALSE(w.prefs().HasPendingChanges());
    EXPECT_EQ(w.Plays("Applauds"), 1);
    EXPECT_TRUE(w.Find("/CompletionEffects/ConfettiLeft")
                    ->GetComponent<engine::ParticleSystem>()
                    ->isPlaying());
    EXPECT_TRUE(w.Find("/CompletionEffects/ConfettiRight")
                    ->GetComponent<engine::ParticleSystem>()
                    ->isPlaying());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"cover shown", "ShowGame", "started 1",
                                                         "completed 1", "changed 1", "changed 2"}));

    // Locked while the congratulation plays: a tap on the corridor does nothing.
    ASSERT_EQ(w.Play("tap /Corridor\nwait 0.6"), "");
    EXPECT_EQ(GameManager::CurrentLevelId(), 1);
    w.Run(2);
    EXPECT_EQ(journal.entries.back(), "congratulated");

    // Unlocked: the tap walks into level 2, and the corridor goes once the cover is opaque.
    ASSERT_EQ(w.Play("tap /Corridor"), "");
    EXPECT_TRUE(Cover(w)->blocksRaycasts);
    ASSERT_TRUE(w.WaitForLevel(2));
    EXPECT_FALSE(w.Active("/Corridor"));
    EXPECT_EQ(w.Find("/Interface/Inventory/Caption/Text")->GetComponent<engine::Text>()->text,
              "Level 002");
    EXPECT_EQ(w.scene.Find("/SceneHolder/Level001"), nullptr) << "the old room is gone";
}

TEST(Road, ThePlayScriptOfTheFirstRoom) {
    FlowWorld w({.levels = Rooms(1, 2)});
    EXPECT_EQ(w.PlayFile("road.kh"), "");
}
