// The command line of scripted play: options, and RunScript's exit status and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RecordingHost.h"
#include "engine/automation/ScriptCommandLine.h"

using namespace engine;

namespace {
// Lays the arguments out as main would receive them: slot 0 holds a program name, so the options
// start at argv[1], and slots left unfilled are null.
ScriptOptionsResult Options(const std::vector<const char*>& args) {
    const char* argv[16] = {"keyhole"};
    for (size_t i = 0; i < args.size() && i + 1 < 16; ++i) argv[i + 1] = args[i];
    return ParseScriptOptions(static_cast<int>(args.size() + 1), argv);
}

std::string WriteScript(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::path(KEYHOLE_BINARY_DIR) / "command_line_scripts";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the path is returned; an earlier file of the same name is overwritten.
    std::ofstream(path) << text;
    return path;
}
}  // namespace

TEST(ScriptOptions, ReadsOurOptionsAndKeepsTheRest) {
    ScriptOptionsResult r =
        Options({"--headless", "--script", "rooms/001.kh", "--frames", "3", "--data-dir=/tmp/d"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.script, "rooms/001.kh");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    // Neither word is an option of this parser, so both are kept in their order instead of being
    // refused.
    EXPECT_EQ(r.options.others, (std::vector<std::string>{"--frames", "3"}));

    EXPECT_FALSE(Options({}).options.script);
    // In the third row the word after --script is itself an option, so it is not taken as the
    // script's name. The fourth row shows that an empty value counts as a missing one.
    const std::pair<std::vector<const char*>, const char*> bad[] = {
        {{"--script", "a.kh"}, "--script runs headless: add --headless"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--headless", "--script", "--data-dir", "d"}, "--script needs a value"},
        {{"--headless", "--script="}, "--script needs a value"},
        {{"--headless", "--script", "a.kh", "--data-dir"}, "--data-dir needs a value"},
    };
    for (const auto& [args, error] : bad) EXPECT_EQ(Options(args).error, error);
}

TEST(RunScript, ExitStatusAndWhereTheMessagesGo) {
    engine::testing::RecordingHost host;
    host.sceneObject.CreateObject("Door");
    // Times follow from 60 frames a second: 2/60 is printed as 0.03 and 1/60 as 0.02. The log
    // command takes no frame, the tap takes two. In broken.kh parsing goes on after the first
    // error, so both bad lines are listed, and the valid first line is not run either.
    struct Case {
        const char* name;
        const char* text;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"pass.kh", "log \"hi\"\ntap /Door\n", SCRIPT_EXIT_PASSED,
         "[0.00 s] hi\n{dir}/pass.kh: passed, 2 commands in 0.03 s of game time (2 frames)\n", ""},
        {"fail.kh", "wait 1 frame\nexpect inactive /Door\ntap /Door\n", SCRIPT_EXIT_FAILED, "",
         "{dir}/fail.kh:2: expected inactive /Door, found active (at 0.02 s of game time)\n"},
        {"broken.kh", "tap /Door\ntapp /Door\nwait\n", SCRIPT_EXIT_INVALID, "",
         "{dir}/broken.kh:2: unknown command 'tapp' (did you mean 'tap'?)\n"
         "{dir}/broken.kh:3: missing how long to wait\n"
         "{dir}/broken.kh: 2 errors in the script; nothing was run\n"},
    };
    const std::string dir =
        (std::filesystem::path(KEYHOLE_BINARY_DIR) / "command_line_scripts").string();
    auto expand = [&](std::string s) {
        // Replaces every occurrence; the loop ends because the inserted directory does not itself
        // contain "{dir}".
        for (size_t at; (at = s.find("{dir}")) != std::string::npos;) s.replace(at, 5, dir);
        return s;
    };
    for (const Case& c : cases) {
        const std::string path = WriteScript(c.name, c.text);
        // One host serves all the cases and keeps its frames, so the check below compares with the
        // count before this run, not with zero.
        const size_t framesBefore = host.frames.size();
        std::ostringstream out, err;
        EXPECT_EQ(RunScript(path, host, out, err), c.status) << c.name;
        EXPECT_EQ(out.str(), expand(c.out)) << c.name;
        EXPECT_EQ(err.str(), expand(c.err)) << c.name;
        if (c.status == SCRIPT_EXIT_INVALID) {
            EXPECT_EQ(host.frames.size(), framesBefore);
        }
    }
    std::ostringstream out, err;
    // An unreadable file is counted as one error and gives the same exit status as a script that
    // does not parse.
    EXPECT_EQ(RunScript("/no/such/room.kh", host, out, err), SCRIPT_EXIT_INVALID);
    EXPECT_EQ(err.str(),
              "/no/such/room.kh: cannot read the script file\n"
              "/no/such/room.kh: 1 error in the script; nothing was run\n");
}
