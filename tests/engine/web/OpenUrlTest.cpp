// OpenUrl hands allowed addresses, verbatim and alone, to the launcher, and refuses the rest.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/web/OpenUrl.h"
#include "engine/web/EnvGuard.h"
#include "engine/web/TempDir.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The launcher stand-in: writes its argument count and arguments, one per line, to a file of its
// own under calls/, renamed into place so a reader never sees half a record.
constexpr const char* RECORDER = R"(#!/bin/sh
calls="$(dirname "$0")/calls"
{ echo "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } > "$calls/.$$"
mv "$calls/.$$" "$calls/$$"
)";

// Points the opener variable at a recording script in a directory of the test's own and collects
// log lines in warnings, so a test can see both what was launched and what was refused.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path recorder = dir.Path() / "recorder.sh";
        // The temporary stream closes the file at the end of this statement; a script still open
        // for writing may fail to start.
        std::ofstream(recorder) << RECORDER;
        // A newly written file has no execute permission.
        fs::permissions(recorder, fs::perms::owner_all);
        // The script redirects into this directory and does not create it.
        fs::create_directory(dir.Path() / "calls");
        env.Set("KEYHOLE_URL_OPENER", recorder.string());
        // The line is copied into a string, because the view need not outlive the call. The sink
        // holds this fixture, so TearDown has to put the old one back before the fixture is
        // destroyed.
        previousSink = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { warnings.emplace_back(line); });
    }
    void TearDown() override { engine::Log::SetSink(previousSink); }

    // The records of every launcher run so far, waiting until `count` have arrived.
    std::vector<std::string> Calls(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        std::vector<std::string> records;
        // Looks at least once, so Calls(0) returns what is there without waiting.
        do {
            // Each round reads the whole directory afresh, and keeping the old records would count
            // them twice.
            records.clear();
            for (const auto& entry : fs::directory_iterator(dir.Path() / "calls")) {
                // A leading dot marks a record still being written.
                if (entry.path().filename().string()[0] == '.') continue;
                std::ifstream in(entry.path());
                std::ostringstream text;
                text << in.rdbuf();
                records.push_back(text.str());
            }
            if (records.size() >= count) break;
            std::this_thread::sleep_for(5ms);
        } while (std::chrono::steady_clock::now() < deadline);
        // After ten seconds this may hold fewer than asked for, so callers check the size. The
        // order is that of the directory, not of the launches.
        return records;
    }

    keyhole_test::TempDir dir;
    // Declared after dir and so destroyed before it: the variable is restored while the recorder's
    // directory object still exists.
    keyhole_test::EnvGuard env;
    engine::Log::Sink previousSink;
    std::vector<std::string> warnings;
};

TEST_F(OpenUrlTest, PassesTheAddressVerbatimAsTheOnlyArgument) {
    // A shell that interpreted the first address would run touch and create this file.
    const std::string canary = (dir.Path() / "canary").string();
    // Shell syntax inside an address stays text: no shell ever sees it.
    const std::vector<std::string> urls = {
        "https://example.com/privacy?a=1&b=2;touch${IFS}" + canary + ";$(touch${IFS}" + canary +
            ")`touch${IFS}" + canary + "`",
        "HTTP://Example.com/",
        "mailto:team@example.com?subject=Keyhole%20feedback",
        "market://details?id=com.example.keyhole&referrer=utm_source%3Dicon",
    };
    for (const auto& url : urls) {
        // Records pile up over the loop, so each address waits for one more than before.
        const std::size_t before = Calls(0).size();
        ASSERT_TRUE(engine::OpenUrl(url)) << url;
        const auto records = Calls(before + 1);
        ASSERT_EQ(records.size(), before + 1) << url;
        // The leading 1 is the argument count, so an address split in two would not match.
        // Counting avoids relying on the order of the records.
        EXPECT_EQ(std::count(records.begin(), records.end(), "1\n" + url + "\n"), 1) << url;
    }
    EXPECT_FALSE(fs::exists(canary));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(OpenUrlTest, RefusesAddressesThatAreNotWebMailOrStoreLinks) {
    // Covers empty text, things that look like options, other schemes, a missing scheme, a missing
    // host or recipient, and a space or line break inside.
    const std::vector<std::string> refused = {
        "",
        "-h",
        "--new-window",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "example.com",
        "https://",
        "https:///etc/passwd",
        "https://exa mple.com/",
        "https://example.com/\n--help",
        "mailto:",
    };
    for (const auto& url : refused) {
        // Cleared so that the single warning expected below belongs to this address.
        warnings.clear();
        EXPECT_FALSE(engine::OpenUrl(url)) << url;
        ASSERT_EQ(warnings.size(), 1u) << url;
        EXPECT_NE(warnings[0].find("refused"), std::string::npos) << warnings[0];
    }
    // A last, allowed address proves the recorder works and ran for nothing before it.
    ASSERT_TRUE(engine::OpenUrl("https://example.com/"));
    EXPECT_EQ(Calls(1), std::vector<std::string>{"1\nhttps://example.com/\n"});
}

TEST_F(OpenUrlTest, MissingOrUnusableLauncherReportsFailure) {
    // Exists and starts like a script, but is never given execute permission.
    const fs::path notExecutable = dir.Path() / "plain.txt";
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    for (const std::string& launcher : {(dir.Path() / "missing").string(), notExecutable.string(),
                                        std::string("keyhole-no-such-opener")}) {
        // The guard saves the value on the first Set alone, so after several launchers the one
        // from before the test still comes back.
        env.Set("KEYHOLE_URL_OPENER", launcher);
        warnings.clear();
        EXPECT_FALSE(engine::OpenUrl("https://example.com/")) << launcher;
        ASSERT_EQ(warnings.size(), 1u);
        // The address is one that is allowed, so the warning must name the launcher as the cause.
        EXPECT_NE(warnings[0].find(launcher), std::string::npos) << warnings[0];
    }
}

}  // namespace
