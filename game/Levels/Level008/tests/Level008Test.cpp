// Room 008, the memory lock: which entries open it, which ones shake the room and start over,
// and a restart while its sequence plays.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Levels/Level008/Level008Button.h"
#include "game/Levels/Level008/Level008Cell.h"

using namespace roomstest;

namespace {
std::string TapLamps(const std::vector<int>& lamps) {
    std::string script;
    for (int id : lamps)
        script += "tap /SceneHolder/Level008/LightPanel/Lamp" + std::to_string(id) + "\nwait 0.4\n";
    return script;
}

Level008Button* Lock(RoomsWorld& w) {
    return w.InRoom(8, "PlayButton")->GetComponent<Level008Button>();
}

struct EntryCase {
    const char* name;
    std::vector<int> lamps;
    int index;   // the lock's position in its sequence afterwards
    int errors;  // wrong lamps: each shakes the room and sounds "Error"
    bool opens;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class Room008Entry : public testing::TestWithParam<EntryCase> {};

TEST_P(Room008Entry, CountsTheSequenceFromMemoryAndStartsOverOnAWrongLamp) {
    const EntryCase& c = GetParam();
    RoomsWorld w(RoomsWorld::PlayerAt(8));
    ASSERT_TRUE(w.Enter(8));
    engine::Transform* room = w.Find("/SceneHolder/Level008")->transform();
    bool shaken = false;
    std::string script = TapLamps(c.lamps);
    // Played lamp by lamp, so that the room's shake is seen while it lasts.
    for (size_t at = 0; at < script.size();) {
        const size_t end = script.find("wait 0.4\n", at) + 9;
        ASSERT_EQ(w.Play(script.substr(at, end - at)), "");
        shaken = shaken || room->localPosition().x != 0 || room->localPosition().y != 0;
        at = end;
    }
    w.Run(1.2f);
    Level008Button* lock = Lock(w);
    EXPECT_EQ(lock->currentIndex, c.index);
    EXPECT_EQ(w.Plays("Error"), c.errors);
    EXPECT_EQ(shaken, c.errors > 0);
    EXPECT_EQ(room->localPosition().x, 0) << "the shake leaves the room where it was";
    EXPECT_EQ(w.Plays("Impulse"), static_cast<int>(c.lamps.size())) << "every tapped lamp flashes";
    EXPECT_EQ(w.Plays("OpenDoor"), c.opens ? 1 : 0);
    if (c.opens) {
        EXPECT_FALSE(lock->enabled());
        for (int id = 0; id < 8; ++id)
            EXPECT_FALSE(w.InRoom(8, "LightPanel/Lamp" + std::to_string(id))
                             ->GetComponent<Level008Cell>()
                             ->enabled())
                << "lamp " << id << " still takes taps";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Room008Entry,
    testing::Values(EntryCase{"WholeSequence", {0, 2, 7, 2, 3, 4, 1}, 7, 0, true},
                    EntryCase{"AllButTheLast", {0, 2, 7, 2, 3, 4}, 6, 0, false},
                    EntryCase{"WrongThird", {0, 2, 5}, 0, 1, false},
                    EntryCase{"WrongThenWhole", {0, 2, 5, 0, 2, 7, 2, 3, 4, 1}, 7, 1, true},
                    // A wrong lamp does not start a new entry, even when it is the first one.
                    EntryCase{"RepeatedFirst", {0, 0, 2}, 0, 2, false}),
    [](const testing::TestParamInfo<EntryCase>& param) { return std::string(param.param.name); });

TEST(Room008, RestartedWhileTheSequencePlaysTheRoomComesBackQuietAndFree) {
    RoomsWorld w(RoomsWorld::PlayerAt(8));
    ASSERT_TRUE(w.Enter(8));
    ASSERT_EQ(w.Play("tap /Interface/Master/Balloon\nwait 1.1\n"
                     "tap /SceneHolder/Level008/PlayButton\nwait 1.5\n"
                     "tap /Interface/Inventory/PauseButton\nwait 0.6\n"
                     "tap /Interface/Dialogs/PauseDialog/RestartButton"),
              "");
    const int played = w.Plays("Impulse");
    w.game().lastPlayedLevel = -1;  // so that the wait sees the restarted room
    ASSERT_TRUE(w.WaitForLevel(8));
    w.Run(5);
    EXPECT_EQ(w.Plays("Impulse"), played) << "the old room's sequence played on";
    Level008Button* lock = Lock(w);
    EXPECT_FALSE(lock->locked);
    EXPECT_TRUE(w.InRoom(8, "PlayButton/Up")->activeSelf());
    ASSERT_EQ(w.Play(TapLamps({0})), "");
    EXPECT_EQ(lock->currentIndex, 1);
}
