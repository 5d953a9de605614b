// The sample scripts, played on the sample room through the real input path: one reaches the
// open door, the other stops at its wrong expectation with the message a developer would see.
#include <gtest/gtest.h>

#include <sstream>

#include "SampleRoom.h"
#include "engine/automation/ScriptCommandLine.h"

using namespace engine;

namespace {
const std::string SCRIPTS = std::string(KEYHOLE_SOURCE_DIR) + "/tests/engine/automation/scripts/";
const std::filesystem::path STORE = std::filesystem::path(KEYHOLE_BINARY_DIR) / "sample_room";
}  // namespace

TEST(SampleScript, PlaysTheRoomToTheOpenDoor) {
    sample_room::SampleRoom room(STORE);
    std::ostringstream out, err;
    EXPECT_EQ(RunScript(SCRIPTS + "sample.kh", room.host, out, err), SCRIPT_EXIT_PASSED)
        << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("] the door is open\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("sample.kh: passed, "), std::string::npos) << out.str();
    EXPECT_EQ(room.store->GetInt("KEY_DRAGGED"), 1);
}

TEST(SampleScript, AWrongExpectationStopsTheRunWithFileLineExpectedAndFound) {
    sample_room::SampleRoom room(STORE);
    std::ostringstream out, err;
    EXPECT_EQ(RunScript(SCRIPTS + "sample_fail.kh", room.host, out, err), SCRIPT_EXIT_FAILED);
    EXPECT_EQ(err.str(), SCRIPTS +
                             "sample_fail.kh:4: expected inactive /Room/Light, found "
                             "active (at 0.07 s of game time)\n");
    EXPECT_EQ(out.str(), "");
}
