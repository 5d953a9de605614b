// The crash and monkey trials of one room, against the real keyhole program:
//
//   keyhole_trials kill   --keyhole PATH --script FILE [--room N] [--random K] [--seed S]
//   keyhole_trials monkey --keyhole PATH --script FILE --room N [--seeds 1,2,3] [--seconds T]
//
// kill: plays the script once to learn every step of every save it makes, then plays it again
// for each step, killed with SIGKILL right there, and K more times killed at random moments. After
// each kill the store must open cleanly in a state the uninterrupted play went through (every
// save whole or not at all), never below where it started, and the game must start on it.
// monkey: for each seed, the monkey plays the room; then the game restarts in the room and the
// solution script must still open it, and the store must never have lost progress.
// Without --room the play starts on a fresh store at the menu; with it, the store is that of a
// player who has reached the room. Prints one figures line; exits 1 when any figure is not 0.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/Core/Config.h"
#include "game/Core/GameManager.h"
#include "game/Core/ProgressRules.h"

namespace fs = std::filesystem;
using trials::ChildOptions;
using trials::ChildResult;
using trials::RunChild;

namespace {

struct Options {
    std::string mode, keyhole, script;
    int room = 0;
    int random = 3;
    unsigned seed = 1;
    std::vector<unsigned long> seeds{1, 2};
    int seconds = 20;
};

struct Figures {
    int runs = 0, crashes = 0, sanitizer = 0, stuck = 0, lowered = 0;
};

class Trial {
public:
    explicit Trial(Options o) : _o(std::move(o)) {
        char pattern[] = "/tmp/keyhole-trials-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        _root = pattern;
    }
    ~Trial() {
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    int Kill();
    int MonkeyRuns();

private:
    fs::path FreshData(const std::string& name);
    std::vector<std::string> Game(const fs::path& data, std::vector<std::string> extra) const;
    ChildOptions Env(std::string storeSteps = {}) const;
    // Reads the store as a restarted game does; false (with a note) when it is not clean.
    bool ReadStore(const fs::path& data, ProgressRules::Snapshot& out, std::string& why) const;
    // The run ended as it should; else counts it and says why.
    bool Judge(const ChildResult& r, bool expectKilled, const std::string& what);
    bool Restart(const fs::path& data, const ProgressRules::Snapshot& before,
                 const std::string& what);
    void Lowered(const std::string& what, const std::string& why);
    int Report(const char* kind);

    Options _o;
    fs::path _root;
    int _dirs = 0;
    ProgressRules::Snapshot _start;
    Figures _f;
};

std::string Describe(const ProgressRules::Snapshot& s) {
    std::string text;
    for (const auto& [key, value] : s)
        text += (text.empty() ? "" : " ") + key + "=" + std::to_string(value);
    return text.empty() ? "(empty)" : text;
}

fs::path Trial::FreshData(const std::string& name) {
    const fs::path dir = _root / (std::to_string(++_dirs) + "-" + name);
    fs::create_directories(dir);
    engine::PrefsStore store(dir / engine::PrefsStore::FILE_NAME);
    if (_o.room > 0) {  // a player who has reached the room, as the room tests start
        store.SetInt("PrivacyPolicy.UserAgree", 1);
        for (int level = 1; level < _o.room; ++level)
            store.SetInt(GameManager::LevelStateKey(level), 2);
        store.SetInt(GameManager::LevelStateKey(_o.room), 1);
    }
    store.SetString("lang", "en-US");
    store.Save();
    _start = ProgressRules::Read(store);
    return dir;
}

std::vector<std::string> Trial::Game(const fs::path& data, std::vector<std::string> extra) const {
    std::vector<std::string> argv{_o.keyhole, "--headless", "--data-dir", data.string()};
    if (_o.room > 0 && !extra.empty()) {
        argv.push_back("--level");
        argv.push_back(std::to_string(_o.room));
    }
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
}

ChildOptions Trial::Env(std::string storeSteps) const {
    ChildOptions options;
    options.environment["KEYHOLE_ADS"] = "off";  // the solution scripts play without ads
    // No policy page: its answer would add saves at moments the network decides.
    options.environment["KEYHOLE_PRIVACY_URL"] = "http://127.0.0.1:9/privacy";
    if (!storeSteps.empty()) options.environment["KEYHOLE_STORE_STEPS"] = storeSteps;
    return options;
}

bool Trial::ReadStore(const fs::path& data, ProgressRules::Snapshot& out, std::string& why) const {
    std::vector<std::string> lines;
    engine::Log::Sink previous = engine::Log::SetSink(
        [&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    {
        engine::PrefsStore store(data / engine::PrefsStore::FILE_NAME);
        out = ProgressRules::Read(store);
        if (!store.IsOpen()) why = "the store does not open";
    }
    engine::Log::SetSink(std::move(previous));
    for (const std::string& line : lines) why += (why.empty() ? "" : "; ") + line;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            why += (why.empty() ? "" : "; ") + std::string("moved aside: ") + entry.path().string();
    return why.empty();
}

bool Trial::Judge(const ChildResult& r, bool expectKilled, const std::string& what) {
    ++_f.runs;
    if (r.SanitizerReport()) {
        ++_f.sanitizer;
    } else if (r.timedOut) {
        ++_f.stuck;
    } else if (expectKilled ? !r.KilledBy(SIGKILL) : !r.Passed()) {
        // A script whose expectation failed is a room that could not be opened: stuck.
        if (r.exited && r.status == 1 && !expectKilled)
            ++_f.stuck;
        else
            ++_f.crashes;
    } else {
        return true;
    }
    std::printf("FAILED %s: %s\n%s\n", what.c_str(), r.Describe().c_str(), r.output.c_str());
    return false;
}

void Trial::Lowered(const std::string& what, const std::string& why) {
    ++_f.lowered;
    std::printf("FAILED %s: progress lowered or lost: %s\n", what.c_str(), why.c_str());
}

bool Trial::Restart(const fs::path& data, const ProgressRules::Snapshot& before,
                    const std::string& what) {
    const ChildResult r = RunChild(Game(data, {}), Env());
    if (!Judge(r, false, what + ", restart")) return false;
    if (r.output.find("PrefsStore") != std::string::npos) {
        Lowered(what + ", restart", "the game complained about its store:\n" + r.output);
        return false;
    }
    ProgressRules::Snapshot after;
    std::string why;
    if (!ReadStore(data, after, why)) {
        Lowered(what + ", after the restart", why);
        return false;
    }
    for (const std::string& line : ProgressRules::Lowered(before, after))
        Lowered(what + ", after the restart", line);
    return true;
}

int Trial::Kill() {
    // The uninterrupted play: every store step it takes, and where it ends.
    const fs::path first = FreshData("whole");
    const ChildResult whole = RunChild(Game(first, {"--script", _o.script}), Env("0"));
    if (!Judge(whole, false, "the uninterrupted play")) return Report("kill");
    std::vector<std::string> steps;
    std::istringstream lines(whole.output);
    for (std::string line; std::getline(lines, line);)
        if (const auto at = line.find("keyhole: store step "); at != std::string::npos)
            steps.push_back(line.substr(line.find(": ", at + 20) + 2));

    // Killed at each step: before "committed" the store holds the last committed state; at
    // "committed" it holds the new one, never below.
    ProgressRules::Snapshot committed = _start;
    std::vector<ProgressRules::Snapshot> states{_start};
    for (std::size_t k = 1; k <= steps.size(); ++k) {
        const std::string what =
            "killed at store step " + std::to_string(k) + " (" + steps[k - 1] + ")";
        const fs::path data = FreshData("step" + std::to_string(k));
        // Each play re-seeds the store, so the states so far are those of this run too.
        if (!Judge(RunChild(Game(data, {"--script", _o.script}), Env(std::to_string(k))), true,
                   what))
            continue;
        ProgressRules::Snapshot now;
        std::string why;
        if (!ReadStore(data, now, why)) {
            Lowered(what, why);
            continue;
        }
        if (steps[k - 1] == "committed") {
            for (const std::string& line : ProgressRules::Lowered(committed, now))
                Lowered(what, line);
            committed = now;
            states.push_back(now);
        } else if (now != committed) {
            Lowered(what, "a save was cut in two: the store holds " + Describe(now) +
                              " where it held " + Describe(committed));
        }
        Restart(data, now, what);
    }

    // Killed at random moments of the play, start-up included: a state the play went through.
    std::mt19937 random(_o.seed);
    std::uniform_real_distribution<double> moment(0, whole.seconds);
    for (int i = 0; i < _o.random; ++i) {
        const double at = moment(random);
        char what[64];
        std::snprintf(what, sizeof what, "killed at random after %.3f s", at);
        const fs::path data = FreshData("random" + std::to_string(i));
        ChildOptions options = Env();
        options.killAfter = std::chrono::milliseconds(static_cast<long>(at * 1000));
        const ChildResult r = RunChild(Game(data, {"--script", _o.script}), options);
        if (!(r.Passed() || r.KilledBy(SIGKILL))) {
            Judge(r, true, what);
            continue;
        }
        ++_f.runs;
        ProgressRules::Snapshot now;
        std::string why;
        if (!ReadStore(data, now, why)) {
            Lowered(what, why);
            continue;
        }
        bool known = false;
        for (const auto& s : states) known = known || s == now;
        if (!known)
            Lowered(what, "the store holds " + Describe(now) + ", a state the play never saved");
        Restart(data, now, what);
    }
    return Report("kill");
}

int Trial::MonkeyRuns() {
    for (unsigned long seed : _o.seeds) {
        const std::string what = "monkey seed " + std::to_string(seed);
        const fs::path data = FreshData("monkey" + std::to_string(seed));
        const ProgressRules::Snapshot start = _start;
        ChildOptions options = Env();
        options.timeout = std::chrono::seconds(60 + 20 * _o.seconds);
        const ChildResult play = RunChild(
            Game(data, {"--monkey", std::to_string(seed), "--seconds", std::to_string(_o.seconds)}),
            options);
        if (!Judge(play, false, what)) continue;
        std::printf("%s: %s", what.c_str(),
                    play.output.substr(play.output.rfind("keyhole: monkey")).c_str());
        ProgressRules::Snapshot after;
        std::string why;
        if (!ReadStore(data, after, why)) {
            Lowered(what, why);
            continue;
        }
        for (const std::string& line : ProgressRules::Lowered(start, after)) Lowered(what, line);
        {
            // Settings are the player's to change, and the solution scripts read English texts
            // and listen for sounds: back to the defaults.
            engine::PrefsStore store(data / engine::PrefsStore::FILE_NAME);
            store.SetString("lang", "en-US");
            store.SetInt("AUDIO_SOUND_STATE", 0);
            store.SetInt("AUDIO_MUSIC_STATE", 0);
            // The rate offer comes back where a new player meets it (room 24's script answers it,
            // and a monkey may have answered it already).
            store.SetInt("RateOnLevel", Config::Instance().RateFirstLevel());
            // The monkey may have opened the room and gone on through the next ones. The
            // solution plays from where the player stood (its script waits for the room's key
            // to become "completed" and checks that the next room opens): every level from this
            // room on goes back to its starting state. Only the trial itself sets them back.
            for (int level = _o.room; level <= GameManager::TOTAL_LEVELS + 1; ++level) {
                const std::string key = GameManager::LevelStateKey(level);
                const auto was = _start.find(key);
                const int state = was == _start.end() ? 0 : was->second;
                if (store.GetInt(key) != state) {
                    store.SetInt(key, state);
                    after[key] = state;
                }
            }
            store.Save();
        }
        const ChildResult solve = RunChild(Game(data, {"--script", _o.script}), Env());
        if (!Judge(solve, false, what + ", then the solution from the room's restart")) continue;
        ProgressRules::Snapshot solved;
        if (!ReadStore(data, solved, why)) {
            Lowered(what + ", solved", why);
            continue;
        }
        for (const std::string& line : ProgressRules::Lowered(after, solved))
            Lowered(what + ", solved", line);
        const auto room = solved.find(GameManager::LevelStateKey(_o.room));
        if (room == solved.end() || room->second != 2)
            Lowered(what + ", solved", "the room is not stored as completed");
    }
    return Report("monkey");
}

int Trial::Report(const char* kind) {
    char room[16];
    std::snprintf(room, sizeof room, _o.room > 0 ? "room %03d" : "fresh store", _o.room);
    std::printf(
        "TRIALS %s %s (%s): runs %d, crashes %d, sanitizer reports %d, stuck %d, "
        "progress lowered or lost %d\n",
        kind, room, fs::path(_o.script).filename().c_str(), _f.runs, _f.crashes, _f.sanitizer,
        _f.stuck, _f.lowered);
    return _f.crashes + _f.sanitizer + _f.stuck + _f.lowered == 0 && _f.runs > 0 ? 0 : 1;
}

std::vector<unsigned long> Seeds(const std::string& text) {
    std::vector<unsigned long> seeds;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) seeds.push_back(std::stoul(part));
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: keyhole_trials kill|monkey --keyhole PATH --script FILE "
                     "[--room N] [--random K] [--seed S] [--seeds A,B] [--seconds T]\n");
        return 2;
    }
    o.mode = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--keyhole")
            o.keyhole = value;
        else if (name == "--script")
            o.script = value;
        else if (name == "--room")
            o.room = std::stoi(value);
        else if (name == "--random")
            o.random = std::stoi(value);
        else if (name == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(value));
        else if (name == "--seeds")
            o.seeds = Seeds(value);
        else if (name == "--seconds")
            o.seconds = std::stoi(value);
        else {
            std::fprintf(stderr, "keyhole_trials: unknown option '%s'\n", name.c_str());
            return 2;
        }
    }
    if (o.keyhole.empty() || o.script.empty() || (o.mode == "monkey" && o.room < 1)) {
        std::fprintf(stderr,
                     "keyhole_trials: --keyhole and --script are needed (and --room "
                     "for the monkey)\n");
        return 2;
    }
    Trial trial(o);
    if (o.mode == "kill") return trial.Kill();
    if (o.mode == "monkey") return trial.MonkeyRuns();
    std::fprintf(stderr, "keyhole_trials: no trial '%s'\n", o.mode.c_str());
    return 2;
}
