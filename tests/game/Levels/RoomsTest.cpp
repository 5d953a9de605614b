// The first seven rooms on the real game: each solution script from the room's start to its
// opened door, the help walkthrough followed touch point by touch point, and the edge cases.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "RoomsWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Help/HelpManager.h"
#include "game/Input/ExtendedInputModule.h"
#include "game/Levels/Level005/Level005Fridge.h"
#include "game/Levels/Level007/Level007Indicator.h"
#include "game/UI/LevelButton.h"

using namespace roomstest;

namespace {
std::string Script(int id, const char* suffix = "") {
    char name[48];
    std::snprintf(name, sizeof name, "Level%03d%s.kh", id, suffix);
    return name;
}

void PlaySolution(int id) {
    RoomsWorld w(RoomsWorld::PlayerAt(id));
    ASSERT_TRUE(w.Enter(id));
    EXPECT_EQ(w.PlayFile(Script(id)), "");
    EXPECT_EQ(w.prefs().GetInt(GameManager::LevelStateKey(id)), 2);
    EXPECT_EQ(w.Plays("OpenDoor"), 1);
    for (const std::string& line : w.logLines())
        EXPECT_EQ(line.find("/SceneHolder/"), std::string::npos) << "the room logged: " << line;
}

void PlayWalkthrough(int id) {
    RoomsWorld w(RoomsWorld::PlayerAt(id));
    ASSERT_TRUE(w.EnterInHelpMode(id));
    EXPECT_EQ(w.PlayFile(Script(id, "Help")), "");
    EXPECT_EQ(w.prefs().GetInt(GameManager::LevelStateKey(id)), 2);
    for (const std::string& line : w.logLines())
        EXPECT_EQ(line.find("/Interface/Help/"), std::string::npos)
            << "the walkthrough logged: " << line;

    // The walkthrough is over with the door open: touches are no longer filtered, so the
    // corridor takes its tap and the next level starts loading behind the cover.
    HelpManager* help = HelpManager::Instance();
    ASSERT_TRUE(help && help->HelpVisible());
    EXPECT_EQ(help->GetCurrentFrame(), nullptr);
    EXPECT_EQ(help->inputModule->inputFilterMode, ExtendedInputModule::Mode::Normal);
    EXPECT_EQ(w.Play("tap /Corridor"), "");
    EXPECT_TRUE(w.game().blackHoverBetweenLevels->blocksRaycasts);
}

std::string RoomName(const testing::TestParamInfo<int>& param) {
    return "Level00" + std::to_string(param.param);
}
}  // namespace

class RoomSolution : public testing::TestWithParam<int> {};
TEST_P(RoomSolution, PlaysFromItsStartToTheOpenedDoor) {
    PlaySolution(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Rooms, RoomSolution, testing::Range(1, 8), RoomName);

class RoomWalkthrough : public testing::TestWithParam<int> {};
TEST_P(RoomWalkthrough, FollowedTouchPointByTouchPointReachesTheDoor) {
    PlayWalkthrough(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Rooms, RoomWalkthrough, testing::Range(1, 8), RoomName);

TEST(Room001, ThreeTapsRingThreeTimesAndOpenTheRoomOnce) {
    RoomsWorld w(RoomsWorld::PlayerAt(1));
    ASSERT_TRUE(w.Enter(1));
    EXPECT_EQ(w.PlayFile("Level001ThreeTaps.kh"), "");
    EXPECT_EQ(w.Plays("Bell"), 3);
    EXPECT_EQ(w.Plays("OpenDoor"), 1);
    EXPECT_EQ(w.Plays("Applauds"), 1);
}

TEST(Room005, TheFridgeSlidesOnlyRightAndOnlyToItsBorder) {
    RoomsWorld w(RoomsWorld::PlayerAt(5));
    ASSERT_TRUE(w.Enter(5));
    auto* fridge = w.InRoom(5, "Fridge")->GetComponent<Level005Fridge>();
    ASSERT_TRUE(fridge);
    const float start = fridge->transform()->position().x;
    engine::AudioSource* drag = fridge->_dragSoundSource.get();
    ASSERT_TRUE(drag) << "the fridge holds its drag sound";
    EXPECT_TRUE(drag->loop());

    EXPECT_EQ(w.PlayFile("Level005Tilts.kh"), "");
    EXPECT_EQ(fridge->transform()->position().x, start);
    EXPECT_EQ(drag->volume(), 0);

    // Tilted right it slides at its speed, audibly, onto the button and on to its border.
    const float step = fridge->speed / 60;
    ASSERT_EQ(w.Play("tilt right\nwait 10 frames"), "");
    EXPECT_NEAR(fridge->transform()->position().x, start + 9 * step, step * 1.01f);
    EXPECT_EQ(drag->volume(), 1);
    ASSERT_EQ(w.Play("tilt right\nwait until sound Button played timeout 3\nwait 3"), "");
    const float x = fridge->transform()->position().x;
    EXPECT_GT(x, fridge->rightBorder);
    EXPECT_LE(x, fridge->rightBorder + step * 1.01f) << "at most one step beyond the border";
    EXPECT_EQ(drag->volume(), 0) << "silent once it no longer moves";
    EXPECT_EQ(fridge->transform()->position().y, -0.83f + 1);

    // The button counts once: slid off it and back on, nothing happens again.
    EXPECT_TRUE(fridge->activated);
    fridge->transform()->SetPosition({start, fridge->transform()->position().y, 0});
    w.Run(0.2f);
    fridge->transform()->SetPosition({x, fridge->transform()->position().y, 0});
    w.Run(0.2f);
    EXPECT_EQ(w.Plays("Button"), 1);
    EXPECT_EQ(w.Plays("OpenDoor"), 1);
    EXPECT_TRUE(w.InRoom(5, "FloorButton/Down")->activeSelf());

    // The lent source goes back to the pool with the room.
    w.game().ShowMainMenu();
    w.Run(2);
    EXPECT_FALSE(drag->isPlaying());
}

struct Room007Case {
    const char* script;
    bool opens;
};
void PrintTo(const Room007Case& c, std::ostream* os) {
    *os << c.script;
}

class Room007 : public testing::TestWithParam<Room007Case> {};

TEST_P(Room007, TheGaugeFillsOnlyWhileBothButtonsAreHeld) {
    RoomsWorld w(RoomsWorld::PlayerAt(7));
    ASSERT_TRUE(w.Enter(7));
    EXPECT_EQ(w.PlayFile(GetParam().script), "");
    EXPECT_EQ(w.Plays("OpenDoor"), GetParam().opens ? 1 : 0);
    auto* gauge = w.InRoom(7, "Gauge")->GetComponent<Level007Indicator>();
    if (GetParam().opens) {
        EXPECT_GE(gauge->progress, 1);
        EXPECT_FALSE(gauge->enabled()) << "the full gauge rests";
    } else {
        EXPECT_EQ(gauge->progress, 0);
        EXPECT_EQ(w.InRoom(7, "Gauge/Fill")->transform()->localScale().x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, Room007,
                         testing::Values(Room007Case{"Level007Interrupted.kh", true},
                                         Room007Case{"Level007OneButton.kh", false},
                                         Room007Case{"Level007Keys.kh", true}),
                         [](const testing::TestParamInfo<Room007Case>& param) {
                             std::string name = param.param.script;
                             return name.substr(8, name.size() - 11);
                         });

TEST(Room007, AGaugeThatKnowsOneButtonNeverFills) {
    RoomsWorld w(RoomsWorld::PlayerAt(7));
    ASSERT_TRUE(w.EnterTestRoom(7, "Rooms/Level007OneButton"));
    EXPECT_EQ(w.PlayFile("Level007BothHeld.kh"), "");
    auto* gauge = w.InRoom(7, "Gauge")->GetComponent<Level007Indicator>();
    EXPECT_EQ(gauge->progress, 0);
    EXPECT_EQ(w.Plays("OpenDoor"), 0);
}

TEST(FreshStore, NewGameThroughTheFirstSevenRoomsAndBackToTheMenu) {
    RoomsOptions options;
    options.ads = true;  // as a player gets them: the first interstitial comes before room 007
    RoomsWorld w(options);
    EXPECT_EQ(w.PlayFile("FreshStore.kh"), "");
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(w.prefs().GetInt(GameManager::LevelStateKey(id)), 2);
    std::map<int, int> shown;
    for (LevelButton* button : w.scene.FindObjectsOfType<LevelButton>(true))
        shown[button->id] = button->state;
    EXPECT_EQ(shown[7], LevelButton::STATE_COMPLETED);
    EXPECT_EQ(shown[8], LevelButton::STATE_OPENED);
    EXPECT_EQ(shown[9], LevelButton::STATE_CLOSED);
}
