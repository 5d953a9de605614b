// Runs the keyhole program as a child process with extra environment, its output captured, and
// ends it with SIGKILL after a delay or at a time-out: the crash tests' and the monkey's hands.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trials {

struct ChildResult {
    bool exited = false;  // a normal exit (else a signal)
    int status = 0;       // the exit status, or the signal that ended it
    bool timedOut = false;
    double seconds = 0;  // wall time
    std::string output;  // stdout and stderr, interleaved
    bool Passed() const { return exited && status == 0; }
    bool KilledBy(int signal) const { return !exited && status == signal; }
    // Lines of AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer.
    bool SanitizerReport() const;
    std::string Describe() const;
};

struct ChildOptions {
    std::map<std::string, std::string> environment;
    std::optional<std::chrono::milliseconds> killAfter;  // SIGKILL at this moment
    std::chrono::seconds timeout{300};                   // a run that hangs is stopped here
};

ChildResult RunChild(const std::vector<std::string>& argv, const ChildOptions& options);

}  // namespace trials
