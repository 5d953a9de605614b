// The preferences store against a real SQLite file: values, restarts, crashes, damaged files and
// saves that fail.
#include "engine/platform/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <random>

#include "PlatformTestSupport.h"

namespace engine {
namespace {

using test::LogCapture;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

std::filesystem::path StorePath(const TempDir& dir) {
    return dir.Path() / PrefsStore::FILE_NAME;
}

std::vector<std::filesystem::path> AsideFiles(const TempDir& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Runs SQL on a database file through a connection of its own, as another program would.
void RunSql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(PrefsStore, KeepsIntsAndStringsAcrossReopen) {
    TempDir dir;
    // Keys that would break SQL built from strings, and values at the edges of their types.
    const std::string hostileKey = "x'); DROP TABLE prefs; --";
    {
        auto store = PrefsStore::Open(dir.Path());
        ASSERT_TRUE(store->IsOpen());
        EXPECT_EQ(store->GetInt("LEVEL001_STATE"), 0);
        EXPECT_EQ(store->GetInt("RateOnLevel", 24), 24);
        EXPECT_EQ(store->GetString("lang", "en-US"), "en-US");
        EXPECT_FALSE(store->HasKey("lang"));

        store->SetInt("LEVEL001_STATE", 1);
        store->SetInt("min", INT32_MIN);
        store->SetInt("max", INT32_MAX);
        store->SetString("lang", "ru");
        store->SetString("empty", "");
        store->SetString("unicode", "Дверь \"открыта\"\n");
        store->SetString(hostileKey, "still a value");
        store->SetString("was-int", "text now");
        store->SetInt("LEVEL001_STATE", 2);  // the last write wins

        // Pending writes are visible before the save.
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->GetInt("LEVEL001_STATE"), 2);
        EXPECT_EQ(store->GetString("lang"), "ru");
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingChanges());

        // One value per key: a string replaces an int, and the other type reads as the default.
        store->SetInt("was-int", 7);
        store->SetString("LEVEL001_STATE", "2");
        ASSERT_TRUE(store->Save());
    }
    auto store = PrefsStore::Open(dir.Path());
    EXPECT_EQ(store->GetString("LEVEL001_STATE", "none"), "2");
    EXPECT_EQ(store->GetInt("LEVEL001_STATE", -1), -1);
    EXPECT_EQ(store->GetInt("was-int"), 7);
    EXPECT_EQ(store->GetString("was-int", "d"), "d");
    EXPECT_TRUE(store->HasKey("was-int"));
    EXPECT_EQ(store->GetInt("min"), INT32_MIN);
    EXPECT_EQ(store->GetInt("max"), INT32_MAX);
    EXPECT_EQ(store->GetString("lang"), "ru");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "d"), "");
    EXPECT_EQ(store->GetString("unicode"), "Дверь \"открыта\"\n");
    EXPECT_EQ(store->GetString(hostileKey), "still a value");
    EXPECT_FALSE(store->HasPendingChanges());
}

// A child process saves A, then writes B without saving and ends — by a normal exit (the store's
// destructor runs) or by SIGKILL. Only A may be there afterwards.
TEST(PrefsStore, OnlySavedValuesSurviveTheProcess) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "exited");
        TempDir dir;
        LogCapture log;  // the child's discard warning goes here, not to the test output
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            {
                PrefsStore store(StorePath(dir));
                store.SetInt("A", 1);
                store.SetString("name", "saved");
                if (!store.Save()) _exit(3);
                store.SetInt("A", 2);
                store.SetInt("B", 3);
                store.SetString("name", "unsaved");
                if (killed) raise(SIGKILL);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        PrefsStore store(StorePath(dir));
        EXPECT_EQ(store.GetInt("A"), 1);
        EXPECT_EQ(store.GetString("name"), "saved");
        EXPECT_FALSE(store.HasKey("B"));
    }
}

struct DamagedFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

TEST(PrefsStore, MovesADamagedOrForeignFileAsideAndStartsFresh) {
    const std::vector<DamagedFile> cases = {
        {"random bytes",
         [](const std::filesystem::path& path) {
             std::mt19937 random(7);
             std::string bytes(6000, '\0');
             for (char& byte : bytes) byte = static_cast<char>(random());
             WriteFile(path, bytes);
         }},
        {"sqlite with a foreign schema",
         [](const std::filesystem::path& path) {
             RunSql(path, "CREATE TABLE users(name TEXT); INSERT INTO users VALUES ('ann');");
         }},
        {"our id but no prefs table",
         [](const std::filesystem::path& path) {
             RunSql(path, "PRAGMA application_id = 1264142412; CREATE TABLE other(x);");
         }},
        {"a store with damaged pages",
         [](const std::filesystem::path& path) {
             {
                 PrefsStore store(path);
                 for (int i = 0; i < 400; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
                 ASSERT_TRUE(store.Save());
             }
             std::string bytes = ReadFile(path);
             ASSERT_GT(bytes.size(), 16384u);
             for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\x5A';
             WriteFile(path, bytes);
         }},
        {"a store whose header names no schema format SQLite knows",
         [](const std::filesystem::path& path) {
             {
                 PrefsStore store(path);
                 store.SetInt("key1", 2);
                 ASSERT_TRUE(store.Save());
             }
             // Bytes 44-47: the schema format number, 1 to 4 (SQLite: "unsupported file format").
             std::string bytes = ReadFile(path);
             bytes.replace(44, 4, "\xFE\x2D\xFE\x7F", 4);
             WriteFile(path, bytes);
         }},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        TempDir dir;
        const auto path = StorePath(dir);
        damaged.make(path);
        const std::string original = ReadFile(path);

        LogCapture log;
        {
            PrefsStore store(path);
            ASSERT_TRUE(store.IsOpen()) << log.All();
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("LEVEL001_STATE", 1);
            EXPECT_TRUE(store.Save());
        }
        const auto aside = AsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u) << log.All();
        EXPECT_EQ(ReadFile(aside[0]), original);
        EXPECT_TRUE(log.Has({path.string() + " ", aside[0].string()})) << log.All();
        EXPECT_EQ(PrefsStore(path).GetInt("LEVEL001_STATE"), 1);
    }
}

TEST(PrefsStore, NeverMovesOverAnEarlierAsideFile) {
    TempDir dir;
    LogCapture log;
    WriteFile(StorePath(dir),
              "first garbage, long enough to be more than one SQLite header "
              "...............................................................");
    { PrefsStore first(StorePath(dir)); }
    std::filesystem::remove(StorePath(dir));
    WriteFile(StorePath(dir), "second garbage");
    { PrefsStore second(StorePath(dir)); }

    const auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 2u) << log.All();
    std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_TRUE(contents[0].starts_with("first garbage"));
    EXPECT_EQ(contents[1], "second garbage");
}

// Faults that make a save fail for real, also for root: a file-size limit (the disk-full case) and
// another program holding the database locked.
struct SaveFault {
    const char* name;
    std::function<std::function<void()>(const std::filesystem::path&)> inject;  // returns the undo
};

TEST(PrefsStore, FailedSaveKeepsChangesPendingForTheNextSave) {
    const std::vector<SaveFault> faults = {
        {"file size limit",
         [](const std::filesystem::path&) -> std::function<void()> {
             // Beyond the limit a write fails with EFBIG instead of killing the process.
             auto previousHandler = signal(SIGXFSZ, SIG_IGN);
             rlimit previous{};
             getrlimit(RLIMIT_FSIZE, &previous);
             rlimit tiny = previous;
             tiny.rlim_cur = 0;
             setrlimit(RLIMIT_FSIZE, &tiny);
             return [previous, previousHandler] {
                 setrlimit(RLIMIT_FSIZE, &previous);
                 signal(SIGXFSZ, previousHandler);
             };
         }},
        {"locked by another connection",
         [](const std::filesystem::path& path) -> std::function<void()> {
             sqlite3* other = nullptr;
             sqlite3_open(path.c_str(), &other);
             EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             return [other] {
                 sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
                 sqlite3_close(other);
             };
         }},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempDir dir;
        const auto path = StorePath(dir);
        PrefsStore store(path);
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("LEVEL002_STATE", 1);
        store.SetString("lang", "ru");

        LogCapture log;
        auto undo = fault.inject(path);
        const bool saved = store.Save();
        undo();
        EXPECT_FALSE(saved);
        EXPECT_TRUE(log.Has({"saving 2 change(s) to " + path.string(), "pending"})) << log.All();
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_EQ(store.GetInt("LEVEL002_STATE"), 1);
        {
            PrefsStore onDisk(path);  // nothing of the failed save reached the file
            EXPECT_EQ(onDisk.GetInt("kept"), 1);
            EXPECT_FALSE(onDisk.HasKey("LEVEL002_STATE"));
        }

        ASSERT_TRUE(store.Save()) << log.All();
        EXPECT_FALSE(store.HasPendingChanges());
        PrefsStore onDisk(path);
        EXPECT_EQ(onDisk.GetInt("LEVEL002_STATE"), 1);
        EXPECT_EQ(onDisk.GetString("lang"), "ru");
        EXPECT_TRUE(AsideFiles(dir).empty());
    }
}

TEST(PrefsStore, WorksInMemoryUntilTheFileCanBeOpened) {
    TempDir dir;
    const auto path = dir.Path() / "not-yet" / PrefsStore::FILE_NAME;
    LogCapture log;
    PrefsStore store(path);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Has({"cannot open " + path.string()})) << log.All();
    store.SetInt("LEVEL001_STATE", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("LEVEL001_STATE"), 1);

    std::filesystem::create_directory(path.parent_path());
    ASSERT_TRUE(store.Save()) << log.All();
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(PrefsStore(path).GetInt("LEVEL001_STATE"), 1);
}

// A child process that holds the store's file with an exclusive lock until told to let go.
class LockingProcess {
public:
    explicit LockingProcess(const std::filesystem::path& path) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe failed");
        _pid = fork();
        if (_pid == 0) {
            sqlite3* db = nullptr;
            char byte = 0;
            if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                _exit(3);
            }
            if (write(ready[1], "r", 1) != 1 || read(release[0], &byte, 1) != 1) _exit(4);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char byte = 0;
        _locked = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        _release = release[1];
    }
    ~LockingProcess() { Release(); }
    bool Locked() const { return _locked; }
    // Returns true when the child held the lock and exited cleanly.
    bool Release() {
        if (_pid <= 0) return _exitedCleanly;
        if (write(_release, "x", 1) != 1) { /* the child is gone already */
        }
        close(_release);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
        _exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return _exitedCleanly;
    }

private:
    pid_t _pid = 0;
    int _release = -1;
    bool _locked = false;
    bool _exitedCleanly = false;
};

// The rule a game would give: integers never go down; everything else takes the newer value.
PrefsStore::Value NeverLower(std::string_view, const PrefsStore::Value& stored,
                             const PrefsStore::Value& pending) {
    const auto* a = std::get_if<std::int32_t>(&stored);
    const auto* b = std::get_if<std::int32_t>(&pending);
    if (a != nullptr && b != nullptr) return std::max(*a, *b);
    return pending;
}

// Another process holds the file while the store opens: the game starts from memory and writes
// what it believes is a fresh start. When the file is reachable again, stored and pending values
// merge by the rule, and nothing of the stored progress is lost.
TEST(PrefsStore, MergesValuesWrittenWhileTheFileWasLockedByTheRule) {
    TempDir dir;
    const auto path = StorePath(dir);
    {
        PrefsStore store(path);
        store.SetInt("LEVEL001_STATE", 2);
        store.SetInt("LEVEL002_STATE", 1);
        store.SetInt("consent", 1);
        store.SetString("lang", "ru");
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    LockingProcess other(path);
    ASSERT_TRUE(other.Locked());
    PrefsStore store(path);
    store.SetMergeRule(NeverLower);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Has({"cannot open " + path.string()})) << log.All();
    EXPECT_EQ(store.GetInt("LEVEL001_STATE"), 0);  // not reachable: nothing read
    store.SetInt("LEVEL001_STATE", 1);             // the start-up write of a fresh player
    store.SetInt("consent", 0);
    store.SetInt("LEVEL003_STATE", 1);
    store.SetString("lang", "en-US");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(AsideFiles(dir).empty());

    ASSERT_TRUE(other.Release());
    ASSERT_TRUE(store.Save()) << log.All();
    auto check = [](const PrefsStore& view) {
        EXPECT_EQ(view.GetInt("LEVEL001_STATE"), 2);
        EXPECT_EQ(view.GetInt("LEVEL002_STATE"), 1);  // untouched meanwhile: read from the file
        EXPECT_EQ(view.GetInt("LEVEL003_STATE"), 1);  // new: written
        EXPECT_EQ(view.GetInt("consent"), 1);
        EXPECT_EQ(view.GetString("lang"), "en-US");  // not progress: the newer choice
    };
    check(store);
    check(PrefsStore(path));
    EXPECT_TRUE(log.Has({"kept the stored value of \"LEVEL001_STATE\""})) << log.All();
}

// The same merge covers a save that meets a file changed by someone else since it was read.
TEST(PrefsStore, SaveMergesWithWhatTheFileHoldsNow) {
    TempDir dir;
    const auto path = StorePath(dir);
    PrefsStore store(path);
    store.SetMergeRule(NeverLower);
    store.SetInt("LEVEL001_STATE", 1);
    ASSERT_TRUE(store.Save());
    RunSql(path, "UPDATE prefs SET value = 2 WHERE key = 'LEVEL001_STATE'");
    store.SetInt("LEVEL001_STATE", 1);  // already 1 in memory: nothing pending
    store.SetInt("LEVEL001_STATE", 0);
    store.SetInt("LEVEL001_STATE", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("LEVEL001_STATE"), 2);
    EXPECT_EQ(PrefsStore(path).GetInt("LEVEL001_STATE"), 2);
}

// A store the player cannot read (a permission error) is not a damaged store: it stays where it
// is, the store says why and keeps its values in memory, and once the file is readable again a
// save merges them into it. Run as another user when the tests run as root, who reads anything.
TEST(PrefsStore, AnUnreadableFileIsLeftAloneAndRetriedOnTheNextSave) {
    TempDir dir;
    const auto path = StorePath(dir);
    {
        PrefsStore store(path);
        store.SetInt("LEVEL001_STATE", 2);
        store.SetInt("consent", 1);
        ASSERT_TRUE(store.Save());
    }
    const std::string original = ReadFile(path);
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);

    int readable[2], done[2];
    ASSERT_EQ(pipe(readable), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Exit codes name the first check that failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        LogCapture log;
        char byte = 0;
        PrefsStore store(path);
        store.SetMergeRule(NeverLower);
        if (store.IsOpen()) _exit(11);
        if (!log.Has({"cannot open " + path.string(), "ermission denied"})) _exit(12);
        if (!AsideFiles(dir).empty()) _exit(13);
        store.SetInt("LEVEL001_STATE", 1);
        store.SetInt("LEVEL002_STATE", 1);
        if (store.Save()) _exit(14);
        if (!AsideFiles(dir).empty()) _exit(15);
        if (write(readable[1], "s", 1) != 1 || read(done[0], &byte, 1) != 1) _exit(16);
        if (!store.Save()) _exit(17);
        if (store.GetInt("LEVEL001_STATE") != 2 || store.GetInt("consent") != 1) _exit(18);
        _exit(0);
    }
    close(readable[1]);
    close(done[0]);
    char byte = 0;
    const bool reachedFailedSave = read(readable[0], &byte, 1) == 1;
    EXPECT_EQ(ReadFile(path), original) << "the unreadable file was changed";
    chmod(path.c_str(), 0666);
    if (write(done[1], "d", 1) != 1) ADD_FAILURE() << "the child is gone";
    close(done[1]);
    close(readable[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(reachedFailedSave);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed check (see the exit codes in the child)";
    PrefsStore store(path);
    EXPECT_EQ(store.GetInt("LEVEL001_STATE"), 2);
    EXPECT_EQ(store.GetInt("LEVEL002_STATE"), 1);
    EXPECT_EQ(store.GetInt("consent"), 1);
    EXPECT_TRUE(AsideFiles(dir).empty());
}

TEST(PrefsStore, AZeroByteFileBecomesAFreshStoreWithALogLine) {
    TempDir dir;
    const auto path = StorePath(dir);
    WriteFile(path, "");
    LogCapture log;
    {
        PrefsStore store(path);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(log.Has({path.string(), "was empty (0 bytes)"})) << log.All();
        store.SetInt("LEVEL001_STATE", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(PrefsStore(path).GetInt("LEVEL001_STATE"), 1);
    const auto lines = log.lines.size();
    { PrefsStore again(path); }  // a store that merely holds nothing says nothing
    { PrefsStore fresh(dir.Path() / "new.db"); }
    EXPECT_EQ(log.lines.size(), lines) << log.All();
}

}  // namespace
}  // namespace engine
