/*
 * Starts a program with fork and execv, polls until it ends or has to be killed, and returns how
 * it ended with all it printed. Output goes to a temporary file rather than a pipe, so a talkative
 * child cannot block on a full pipe while the parent only waits.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace trials {

bool ChildResult::SanitizerReport() const {
    return output.find("ERROR: AddressSanitizer") != std::string::npos ||
           output.find("ERROR: LeakSanitizer") != std::string::npos ||
           output.find("runtime error:") != std::string::npos;
}

std::string ChildResult::Describe() const {
    // Tested first because a timed-out run also ended by SIGKILL and would otherwise read as a
    // plain signal.
    if (timedOut) return "hung (stopped at the time-out)";
    if (exited) return "exit status " + std::to_string(status);
    return std::string("signal ") + strsignal(status);
}

ChildResult RunChild(const std::vector<std::string>& argv, const ChildOptions& options) {
    char pattern[] = "/tmp/keyhole-trial-XXXXXX";
    const int out = mkstemp(pattern);
    // The name goes at once; the open descriptors keep the file alive until the last one is
    // closed.
    unlink(pattern);
    ChildResult result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        for (const auto& [name, value] : options.environment)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    bool killed = false;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // A planned kill is tested before the time-out and leaves timedOut false. After either
        // kill the loop goes on until waitpid reaps the child.
        if (!killed && options.killAfter && elapsed >= *options.killAfter) {
            kill(pid, SIGKILL);
            killed = true;
        } else if (!killed && elapsed >= options.timeout) {
            kill(pid, SIGKILL);
            killed = true;
            result.timedOut = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    // The child wrote through duplicates of this descriptor, which share its offset, so reading
    // has to start by rewinding.
    lseek(out, 0, SEEK_SET);
    char buffer[65536];
    ssize_t n = 0;
    while ((n = read(out, buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(n));
    close(out);
    return result;
}

}  // namespace trials
