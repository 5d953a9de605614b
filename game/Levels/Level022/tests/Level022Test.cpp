// Room 022, the button code: which entries wait for more, which open the lock, which are
// rejected at once (and how the bulbs and the room answer), and that nothing counts once open.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level022/Level022Controller.h"

using namespace roomstest;

namespace {
struct CodeEntryCase {
    const char* name;
    const char* keys;   // entered one by one, a frame apart
    const char* entry;  // what the lock holds afterwards
    int errors;         // rejected entries: each an "Error" and a shake
    bool opens;
};
void PrintTo(const CodeEntryCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class Room022Entry : public testing::TestWithParam<CodeEntryCase> {};

TEST_P(Room022Entry, ARightBeginningWaitsTheCodeOpensAndAnythingElseStartsAgain) {
    const CodeEntryCase& c = GetParam();
    RoomsWorld w(RoomsWorld::PlayerAt(22));
    ASSERT_TRUE(w.Enter(22));
    auto* lock = w.InRoom(22, "CodeLock")->GetComponent<Level022Controller>();
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lock->validPassword, "MQHT");
    for (const char* key = c.keys; *key; ++key) {
        lock->EnterPasswordKey(std::string(1, *key));
        w.Run(1.0f / 60);
    }
    w.Run(1);
    EXPECT_EQ(lock->currentPassword, c.entry);
    EXPECT_EQ(lock->complete, c.opens);
    EXPECT_EQ(w.Plays("Error"), c.errors);
    EXPECT_EQ(w.Plays("OpenDoor"), c.opens ? 1 : 0);
    const int lit = static_cast<int>(std::string(c.entry).size());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.InRoom(22, "CodeLock/Bulb" + std::to_string(i))->activeSelf(), i < lit)
            << "bulb " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Room022Entry,
    testing::Values(CodeEntryCase{"TheCode", "MQHT", "MQHT", 0, true},
                    CodeEntryCase{"ARightBeginning", "MQ", "MQ", 0, false},
                    CodeEntryCase{"AWrongFirstKey", "S", "", 1, false},
                    CodeEntryCase{"AWrongThirdKey", "MQS", "", 1, false},
                    CodeEntryCase{"AWrongLastKey", "MQHM", "", 1, false},
                    // The rejected key is not kept as the first of a new entry, even when it is
                    // the code's first key.
                    CodeEntryCase{"TheFirstKeyInTheWrongPlace", "MQM", "", 1, false},
                    CodeEntryCase{"TheFirstKeyInTheWrongPlaceThenTheCode", "MQMMQHT", "MQHT", 1,
                                  true},
                    CodeEntryCase{"EachWrongKeyIsRejected", "SCS", "", 3, false},
                    CodeEntryCase{"KeysAfterTheCodeAreIgnored", "MQHTTS", "MQHT", 0, true}),
    [](const testing::TestParamInfo<CodeEntryCase>& param) {
        return std::string(param.param.name);
    });

TEST(Room022, AWrongKeyShakesTheRoomAndItComesBackToRest) {
    RoomsWorld w(RoomsWorld::PlayerAt(22));
    ASSERT_TRUE(w.Enter(22));
    auto* lock = w.InRoom(22, "CodeLock")->GetComponent<Level022Controller>();
    engine::Transform* room = w.Find("/SceneHolder/Level022")->transform();
    const engine::Vec3 rest = room->localPosition();
    lock->EnterPasswordKey("H");
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        w.Run(1.0f / 60);
        moved = moved || room->localPosition().x != rest.x || room->localPosition().y != rest.y;
    }
    EXPECT_TRUE(moved);
    w.Run(1);
    EXPECT_EQ(room->localPosition().x, rest.x);
    EXPECT_EQ(room->localPosition().y, rest.y);
}
