// Where the data directory lands for each combination of command line and environment.
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "PlatformTestSupport.h"

namespace engine {
namespace {

// Sets or clears environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set for a name records the old value; a later Set of the same name would
        // otherwise save this test's own value and the destructor would restore that.
        if (_saved.find(name) == _saved.end()) {
            // The text is copied into a string at once, because a later setenv may invalidate the
            // pointer getenv returned.
            const char* old = std::getenv(name);
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // Null removes the variable while "" sets it to empty; the cases below need both states.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    // nullopt records that the variable did not exist, so the destructor unsets it instead of
    // leaving it set to empty.
    std::map<std::string, std::optional<std::string>> _saved;
};

struct Case {
    const char* name;
    std::optional<std::string> commandLine;  // relative to the scratch directory when given
    const char* keyholeDataDir;              // likewise; nullptr leaves it unset
    const char* xdgDataHome;                 // "@/..." is made absolute in the scratch directory
    // The XDG and home results end in "keyhole"; a directory from the command line or
    // KEYHOLE_DATA_DIR is used exactly as given.
    const char* expected;                    // relative to the scratch directory
};

TEST(DataDirectory, FollowsCommandLineThenEnvironmentThenXdg) {
    const std::vector<Case> cases = {
        {"command line wins", "cli/data", "env", "@/xdg", "cli/data"},
        {"empty command line falls through", "", "env", "@/xdg", "env"},
        {"environment variable", std::nullopt, "env/deep", "@/xdg", "env/deep"},
        {"empty variable falls through", std::nullopt, "", "@/xdg", "xdg/keyhole"},
        {"XDG data home", std::nullopt, nullptr, "@/xdg", "xdg/keyhole"},
        {"relative XDG is ignored", std::nullopt, nullptr, "xdg", "home/.local/share/keyhole"},
        {"home", std::nullopt, nullptr, nullptr, "home/.local/share/keyhole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory per case, so that a directory created for an earlier case cannot make
        // this one pass.
        test::TempDir dir;
        const std::string root = dir.Path().string() + "/";
        ScopedEnv env;
        // The home fallback must land in the scratch directory, not in the real home of whoever
        // runs the tests.
        env.Set("HOME", (root + "home").c_str());
        const std::string keyhole = c.keyholeDataDir ? root + c.keyholeDataDir : "";
        // Three states: null unsets the variable, "" stays empty, and "env" becomes root + "env".
        // An empty entry cannot use keyhole, which would then hold the scratch root itself.
        env.Set("KEYHOLE_DATA_DIR", !c.keyholeDataDir   ? nullptr
                                    : *c.keyholeDataDir ? keyhole.c_str()
                                                        : "");
        // Skipping the two characters "@/" turns "@/xdg" into root + "xdg". A plain "xdg" is
        // passed on unchanged, so it stays relative and the home path is expected instead.
        const std::string xdg = c.xdgDataHome && c.xdgDataHome[0] == '@'
                                    ? root + (c.xdgDataHome + 2)
                                : c.xdgDataHome ? c.xdgDataHome
                                                : "";
        env.Set("XDG_DATA_HOME", c.xdgDataHome ? xdg.c_str() : nullptr);
        std::optional<std::string> commandLine;
        // An empty argument stays empty; with root in front it would name an existing directory
        // and no longer test the fall-through.
        if (c.commandLine) commandLine = c.commandLine->empty() ? "" : root + *c.commandLine;

        test::LogCapture log;
        const auto resolved = ResolveDataDirectory(commandLine);
        ASSERT_TRUE(resolved) << log.All();
        EXPECT_EQ(*resolved, std::filesystem::path(root + c.expected));
        // Nothing in the test creates the target, so the resolver must have made it, parents
        // included: "env/deep" needs two levels.
        EXPECT_TRUE(std::filesystem::is_directory(*resolved));
    }
}

TEST(DataDirectory, RelativeCommandLineIsTakenFromTheCurrentDirectory) {
    test::TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const auto resolved = ResolveDataDirectory("saves");
    // The current directory belongs to the whole process. It is put back before the assertions,
    // since a failed ASSERT returns at once and would leave later tests in a directory that is
    // being deleted.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(*resolved, dir.Path() / "saves");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "saves"));
}

TEST(DataDirectory, RefusesAPathThatIsAFile) {
    test::TempDir dir;
    const auto file = dir.Path() / "taken";
    test::WriteFile(file, "x");
    test::LogCapture log;
    EXPECT_FALSE(ResolveDataDirectory(file.string()));
    EXPECT_TRUE(log.Has({file.string()})) << log.All();
    // The refusal must leave the existing file as it was, neither replaced by a directory nor
    // truncated.
    EXPECT_EQ(test::ReadFile(file), "x");
}

}  // namespace
}  // namespace engine
