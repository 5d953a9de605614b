// The main menu and its level list: the continue caption, the buttons as stored, the list that
// opens on the highest open level and makes it pulse, taps on closed and open levels, and a
// button redrawn when its level changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MenuWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"
#include "game/UI/LevelButton.h"
#include "game/UI/MainMenuController.h"

using namespace menutest;
using engine::Vec3;

namespace {
// Both ends are included, and 2 is the stored value for a finished level: Completed(1, 9) fills
// LEVEL001_STATE to LEVEL009_STATE. The level after the last is left without a key, so a test that
// wants it open adds a 1 itself.
std::map<std::string, int> Completed(int first, int last) {
    std::map<std::string, int> stored;
    for (int id = first; id <= last; ++id) stored[GameManager::LevelStateKey(id)] = 2;
    return stored;
}

// A missing image or sprite gives an empty name, so a comparison fails with a readable message
// instead of crashing the run.
std::string SpriteName(const LevelButton& button) {
    const auto* image = button.GetComponent<engine::Image>();
    return image && image->sprite ? image->sprite->name() : std::string();
}

// The lookup is not checked for null: the caption object and its text must exist in the menu
// template.
std::string ContinueCaption(const MenuWorld& world) {
    auto* o = world.Find("/Interface/MainMenu/MenuAndroid/ContinueButton/Text");
    return o->GetComponent<engine::Text>()->text;
}

bool Interactable(const MenuWorld& world, const char* path) {
    return world.Find(path)->GetComponent<engine::Button>()->interactable;
}

// Where a button's centre is, from the top of the scroll view (whose pivot is its top edge).
float FromViewTop(const MenuWorld& world, const LevelButton& button) {
    // Measured in the view's own units with y pointing up, so a point below the top edge is
    // negative and the middle of the view is minus half its height.
    engine::Transform* view = world.Find(std::string(LIST) + "/ScrollView")->transform();
    return view->InverseTransformPoint(button.transform()->position()).y;
}

float ViewHeight(const MenuWorld& world) {
    return world.Find(std::string(LIST) + "/ScrollView")
        ->GetComponent<engine::RectTransform>()
        ->rect()
        .height;
}

// Zero is the unscrolled list; a positive value means the content has moved up to bring later
// levels into view.
float ContentY(const MenuWorld& world) {
    return world.Find(CONTENT)->GetComponent<engine::RectTransform>()->anchoredPosition().y;
}

// The number is padded to three digits as in the object names, so id 7 asks for Level007/Flag. A
// path that does not exist also reads as not shown.
bool FlagShown(const MenuWorld& world, int id) {
    char flag[96];
    std::snprintf(flag, sizeof flag, "%s/Level%03d/Flag", CONTENT, id);
    return world.Active(flag);
}

constexpr const char* BACK = "/Interface/MainMenu/MenuLevels/BackButton";
}  // namespace

// The store starts empty, so the 1 under level 1's key was written by the start-up itself, before
// any menu was opened.
TEST(LevelList, FirstStartOffersANewGameAndOpensTheListWithoutScrollOrPulse) {
    MenuWorld world;
    EXPECT_EQ(world.prefs().GetInt("LEVEL001_STATE"), 1);
    EXPECT_EQ(ContinueCaption(world), "New Game");
    engine::GameObject* content = world.Find(CONTENT);
    ASSERT_EQ(content->transform()->childCount(), 100);
    EXPECT_EQ(content->transform()->GetChild(0)->gameObject()->name, "Level001");
    EXPECT_EQ(content->transform()->GetChild(99)->gameObject()->name, "Level100");
    EXPECT_FALSE(world.Active(std::string(LIST)));

    // The wait outlasts the fade between the two pages; by then the main page is off and the back
    // button accepts taps.
    ASSERT_EQ(world.Play("tap /Interface/MainMenu/MenuAndroid/LevelsButton\nwait 0.6"), "");
    EXPECT_TRUE(world.Active(std::string(LIST)));
    EXPECT_FALSE(world.Active("/Interface/MainMenu/MenuAndroid"));
    EXPECT_TRUE(Interactable(world, BACK));
    EXPECT_EQ(world.Button(1)->state, LevelButton::STATE_OPENED);
    EXPECT_EQ(SpriteName(*world.Button(1)), "LevelButtonOpened");
    // One neighbour, one level from the middle and the last one stand for the closed levels.
    for (int id : {2, 50, 100}) {
        EXPECT_EQ(world.Button(id)->state, LevelButton::STATE_CLOSED) << id;
        EXPECT_EQ(SpriteName(*world.Button(id)), "LevelButtonClosed") << id;
    }
    for (int id : {1, 2, 100}) EXPECT_FALSE(FlagShown(world, id)) << id;
    // Level 1's button is the first child, which the choice never looks at.
    EXPECT_EQ(world.menu->targetButtonTransform.get(), nullptr);
    EXPECT_FALSE(world.menu->_t.IsActive());
    EXPECT_FLOAT_EQ(ContentY(world), 0);
    EXPECT_EQ(world.Button(1)->transform()->localScale(), (Vec3{1, 1, 1}));
}

// With levels 1 to 9 stored as 2 and level 10 as 1, level 10 is the highest open one. The list is
// opened by a direct call, so the target and the scroll position can be checked before a single
// frame has run.
TEST(LevelList, AfterNineLevelsTheListOpensOnLevelTenAndItPulsesUntilTheListCloses) {
    auto stored = Completed(1, 9);
    stored["LEVEL010_STATE"] = 1;
    MenuWorld world(stored);
    EXPECT_EQ(ContinueCaption(world), "Continue");
    world.menu->ShowLevelsSubmenu();
    LevelButton* ten = world.Button(10);
    ASSERT_EQ(world.menu->targetButtonTransform.get(), ten->transform());
    // Snapped at once: button 10 sits in the middle of the scroll view.
    EXPECT_NEAR(FromViewTop(world, *ten), -0.5f * ViewHeight(world), 0.5f);
    EXPECT_GT(ContentY(world), 0);
    EXPECT_FALSE(world.menu->_t.IsActive());  // not before the list has faded in

    world.Run(0.55f);
    ASSERT_TRUE(world.menu->_t.IsActive());
    for (int id = 1; id <= 9; ++id) EXPECT_TRUE(FlagShown(world, id)) << id;
    EXPECT_FALSE(FlagShown(world, 10));
    bool swelled = false;
    // The scale is sampled frame by frame, because one look could fall where the pulse is near its
    // resting size. At 60 frames a second the 40 tries cover about 0.67 seconds, and the loop ends
    // at the first scale above 1.01.
    for (int i = 0; i < 40 && !swelled; ++i) {
        world.Frames(1);
        swelled = ten->transform()->localScale().x > 1.01f;
    }
    EXPECT_TRUE(swelled);
    EXPECT_EQ(ten->transform()->localScale().z, 1);  // the punch leaves depth alone

    ASSERT_EQ(world.Play("tap " + std::string(BACK) + "\nwait 0.3"), "");
    EXPECT_FALSE(world.Active(std::string(LIST)));
    EXPECT_TRUE(world.Active("/Interface/MainMenu/MenuAndroid"));
    EXPECT_FALSE(world.menu->_t.IsActive());
    // Closing must put the scale back to exactly one; a pulse cut off halfway would otherwise
    // leave the button enlarged the next time the list opens.
    EXPECT_EQ(ten->transform()->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(Interactable(world, BACK));
    EXPECT_EQ(world.menu->currentDialog, MainMenuController::DIALOG_MAIN);
}

TEST(LevelList, WithEveryLevelCompletedThereIsNoTargetAndTheListClosesNormally) {
    auto stored = Completed(1, 100);
    // Level 101 is open in the store but the list ends at 100, so no button matches the open
    // level. The target stays null, and both opening and closing must cope with that.
    stored["LEVEL101_STATE"] = 1;
    MenuWorld world(stored);
    world.menu->ShowLevelsSubmenu();
    world.Run(0.6f);
    EXPECT_EQ(world.menu->targetButtonTransform.get(), nullptr);
    EXPECT_FALSE(world.menu->_t.IsActive());
    EXPECT_FLOAT_EQ(ContentY(world), 0);
    world.menu->ShowMainSubmenu();
    world.Run(0.3f);
    EXPECT_FALSE(world.Active(std::string(LIST)));
    EXPECT_TRUE(world.Active("/Interface/MainMenu/MenuAndroid"));
}

TEST(LevelList, AClosedLevelIgnoresTheTapAndAnOpenOneLoadsItsLevel) {
    auto stored = Completed(1, 4);
    stored["LEVEL005_STATE"] = 1;  // level 6 stays closed
    MenuWorld world(stored);
    ASSERT_EQ(world.Play("tap /Interface/MainMenu/MenuAndroid/LevelsButton\nwait 0.6"), "");
    // The count is taken after the tap that opened the list, so that sound is already in it and
    // the checks below measure just the taps on levels.
    const int taps = world.Plays("Tap");

    ASSERT_EQ(world.Play(std::string("tap ") + CONTENT + "/Level006\nwait 0.1"), "");
    EXPECT_EQ(world.Plays("Tap"), taps);
    EXPECT_TRUE(world.Active(std::string(LIST)));
    EXPECT_FALSE(world.levelCover->blocksRaycasts);

    // Two frames are enough for the tap to go through and for the cover to start blocking.
    ASSERT_EQ(world.Play(std::string("tap ") + CONTENT + "/Level005\nwait 2 frames"), "");
    EXPECT_GT(world.Plays("Tap"), taps);
    EXPECT_TRUE(world.levelCover->blocksRaycasts);  // the level's load has begun
    // Choosing a level also puts the menu back on its main page, so the list is not what the
    // player finds on returning.
    EXPECT_EQ(world.menu->currentDialog, MainMenuController::DIALOG_MAIN);
    EXPECT_TRUE(world.Active("/Interface/MainMenu/MenuAndroid"));
}

TEST(LevelList, AChangeOfLevelSevenRedrawsOnlyButtonSeven) {
    MenuWorld world;
    world.menu->ShowLevelsSubmenu();
    world.Run(0.6f);  // the buttons have started and listen
    world.prefs().SetInt("LEVEL007_STATE", 2);
    world.prefs().SetInt("LEVEL008_STATE", 1);  // changed in the store, but not announced
    // The event carries a pointer to the manager's own argument object, so the level number has to
    // be set before the event is sent. No frame runs before the checks, which means the listeners
    // must redraw inside ExecuteEvent.
    world.game->changeLevelStateArg.levelID = 7;
    EventsManager::Instance()->ExecuteEvent("ChangeLevelState", &world.game->changeLevelStateArg);
    EXPECT_EQ(world.Button(7)->state, LevelButton::STATE_COMPLETED);
    // A completed level shares its sprite with an open one; the flag is what tells them apart.
    EXPECT_EQ(SpriteName(*world.Button(7)), "LevelButtonOpened");
    EXPECT_TRUE(FlagShown(world, 7));
    // Level 8 is stored as open by now, yet its button keeps the old look, which proves that the
    // event for level 7 did not make it read the store again.
    EXPECT_EQ(world.Button(8)->state, LevelButton::STATE_CLOSED);
    EXPECT_EQ(SpriteName(*world.Button(8)), "LevelButtonClosed");
}

TEST(LevelList, ALevelFinishedBeforeTheListWasFirstShownShowsAsStored) {
    MenuWorld world;
    world.prefs().SetInt("LEVEL001_STATE", 2);
    world.prefs().SetInt("LEVEL002_STATE", 1);
    world.game->changeLevelStateArg.levelID = 1;  // the buttons have not started yet
    EventsManager::Instance()->ExecuteEvent("ChangeLevelState", &world.game->changeLevelStateArg);
    // The announcement came too early for the buttons to hear, so the right state here can only
    // come from reading the store as the list is shown. Level 2, now the highest open level,
    // becomes the target.
    world.menu->ShowLevelsSubmenu();
    EXPECT_EQ(world.Button(1)->state, LevelButton::STATE_COMPLETED);
    EXPECT_EQ(world.menu->targetButtonTransform.get(), world.Button(2)->transform());
}

TEST(LevelList, GoingBackAndForthQuicklyLeavesTheListShown) {
    MenuWorld world;
    world.menu->ShowLevelsSubmenu();
    world.Run(0.6f);
    world.menu->ShowMainSubmenu();
    // That is three frames at the fixed step, well inside the fade.
    world.Run(0.05f);  // the list is still fading out
    world.menu->ShowLevelsSubmenu();
    // Long enough for the interrupted fade-out to have ended too: if its ending still ran, it
    // would switch the list off after it had been shown again.
    world.Run(0.8f);
    EXPECT_TRUE(world.Active(std::string(LIST)));
    EXPECT_FALSE(world.Active("/Interface/MainMenu/MenuAndroid"));
    EXPECT_TRUE(Interactable(world, BACK));
    EXPECT_FLOAT_EQ(world.Find(LIST)->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST(LevelList, TheContinueCaptionFollowsTheSecondLevelWheneverTheMenuComesBack) {
    MenuWorld world;
    EXPECT_EQ(ContinueCaption(world), "New Game");
    world.prefs().SetInt("LEVEL002_STATE", 1);
    engine::GameObject* menuObject = world.Find("/Interface/MainMenu");
    // Writing the key does not touch the caption by itself. Switching the menu off and on makes it
    // read the store again, within the call, as no frame runs before the check.
    menuObject->SetActive(false);
    menuObject->SetActive(true);
    EXPECT_EQ(ContinueCaption(world), "Continue");
}
