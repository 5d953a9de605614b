// The keyhole command line: every option in both spellings, and the mistakes it refuses.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace keyhole {
namespace {

// Each command line is parsed into a result of its own, so options that exclude each other can all
// be covered. ASSERT_TRUE on ok() ends the test at a refused line and prints the parser's error,
// instead of comparing options that were never read.
TEST(CommandLineTest, ReadsEveryOption) {
    const CommandLineResult r = ParseCommandLine(
        std::vector<std::string>{"--headless", "--script", "a.kh", "--data-dir=/tmp/d", "--stats",
                                 "--frames", "30", "--size=720x1280", "--test-scene"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.script, "a.kh");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_TRUE(r.options.stats);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.width, 720);
    EXPECT_EQ(r.options.height, 1280);
    EXPECT_TRUE(r.options.testScene);
    // An option that was not given stays empty, which is how a caller tells it from one with a
    // value.
    EXPECT_FALSE(r.options.screenshot);

    // Parsed apart from the line above because a script and --screenshot are refused together.
    const CommandLineResult shot =
        ParseCommandLine(std::vector<std::string>{"--headless", "--screenshot=out/start.png"});
    ASSERT_TRUE(shot.ok()) << shot.error;
    EXPECT_EQ(shot.options.screenshot, "out/start.png");
    EXPECT_EQ(shot.options.width, 540);  // the portrait default
    EXPECT_EQ(shot.options.height, 960);

    // A window's play, or a script's, written down.
    EXPECT_EQ(ParseCommandLine(std::vector<std::string>{"--record", "play.kh"}).options.record,
              "play.kh");
    // Recording while headless is accepted only along with a script, and into a different file
    // from the one played.
    const CommandLineResult scripted = ParseCommandLine(
        std::vector<std::string>{"--headless", "--script", "a.kh", "--record=b.kh"});
    ASSERT_TRUE(scripted.ok()) << scripted.error;
    EXPECT_EQ(scripted.options.record, "b.kh");
    // --watch and --lang are each refused without --level, so the three are tested as a group.
    const CommandLineResult bench =
        ParseCommandLine(std::vector<std::string>{"--level", "10", "--watch", "--lang=ru"});
    ASSERT_TRUE(bench.ok()) << bench.error;
    EXPECT_EQ(bench.options.level, 10);
    EXPECT_TRUE(bench.options.watch);
    EXPECT_EQ(bench.options.language, "ru");

    // The seed is compared as unsigned, in keeping with the refusal of -1 below. --level is
    // accepted here too, with --headless and no --watch.
    const CommandLineResult monkey = ParseCommandLine(
        std::vector<std::string>{"--headless", "--monkey", "17", "--seconds=300", "--level", "7"});
    ASSERT_TRUE(monkey.ok()) << monkey.error;
    EXPECT_EQ(monkey.options.monkey, 17u);
    EXPECT_EQ(monkey.options.monkeySeconds, 300);
    EXPECT_EQ(monkey.options.level, 7);
}

// Each case pairs a command line with a fragment of the message it must produce, so the rest of
// the wording can change freely while the user is still told which rule was broken.
TEST(CommandLineTest, RefusesMistakesSayingWhat) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Some rows are wrong only as a combination: --script a.kh and --record ./a.kh are spelled
    // differently, yet count as the same file. Others sit on a limit: levels 0 and 101 fall just
    // outside 1 to 100. 10x10 has the right form and is still refused, with the same hint as a
    // size lacking its height.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--script"}, "--script needs a value"},
        {{"--script", "a.kh"}, "--script needs --headless"},
        {{"--headless", "--script", "a.kh", "--screenshot", "x.png"}, "scripts write their own"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "ten"}, "at least 1"},
        {{"--size", "540"}, "WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "WIDTHxHEIGHT"},
        {{"--headless=yes"}, "takes no value"},
        {{"--data-dir="}, "needs a folder"},
        {{"--record"}, "--record needs a value"},
        {{"--record="}, "--record needs a file"},
        {{"--headless", "--record", "play.kh"}, "give --headless a --script"},
        {{"--headless", "--script", "a.kh", "--record", "./a.kh"},
         "would write over the script being played"},
        {{"--level", "0"}, "from 1 to 100"},
        {{"--level", "101"}, "from 1 to 100"},
        {{"--level", "x"}, "from 1 to 100"},
        {{"--watch"}, "--watch needs --level N"},
        {{"--lang", "ru"}, "--lang needs --level N"},
        {{"--level", "3", "--lang", "ru", "--data-dir", "/tmp/d"}, "with --data-dir the store"},
        {{"--level", "3", "--test-scene"}, "not the engine test scene"},
        {{"--monkey", "1"}, "--monkey needs --headless"},
        {{"--headless", "--monkey", "-1"}, "needs a seed"},
        {{"--headless", "--monkey", "1", "--script", "a.kh"}, "choose one"},
        {{"--headless", "--monkey", "1", "--seconds", "0"}, "at least 1"},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = ParseCommandLine(c.args);
        // The first argument labels a failure, so every row needs at least one.
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

// Looks for bare substrings, so the layout and order of the help text are free. The list is kept
// by hand: a new option or key is checked only once it is added here.
TEST(CommandLineTest, HelpListsTheOptionsAndTheKeyboardTilt) {
    const std::string help = HelpText();
    for (const char* part :
         {"--help", "--version", "--data-dir", "--headless", "--script", "--record", "--screenshot",
          "--stats", "--level", "--watch", "--lang", "--monkey", "--seconds", "Left / Right arrows",
          "shake", "F11", "KEYHOLE_ASSETS"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace keyhole
