// Starts the desktop's opener (xdg-open, or the program KEYHOLE_URL_OPENER names) for an address
// OpenUrl has checked.
#include "engine/platform/web/UrlLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* DEFAULT_OPENER = "xdg-open";
constexpr const char* OPENER_VARIABLE = "KEYHOLE_URL_OPENER";

// The launcher's full path: as given when it names a path, else the first executable on PATH.
// Resolved before forking, because the child may only make async-signal-safe calls.
std::string ResolveProgram(const std::string& program) {
    auto executable = [](const std::string& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
               access(path.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos) return executable(program) ? program : "";
    const char* pathVariable = std::getenv("PATH");
    const std::string path = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string dir = end > start ? path.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + program;
        if (executable(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

// Starts `program url` as a grandchild that belongs to nobody here, so there is no zombie to
// reap and no wait on a browser that may run for hours. Returns 0 or the errno of the failure.
int SpawnDetached(const std::string& program, const std::string& url) {
    std::string argument0 = program;
    std::string argument1 = url;
    std::array<char*, 3> argv = {argument0.data(), argument1.data(), nullptr};
    std::array<int, 2> errorPipe{};  // the grandchild reports a failed exec through it
    if (pipe2(errorPipe.data(), O_CLOEXEC) != 0) return errno;
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);

    const pid_t child = fork();
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            if (devNull >= 0) dup2(devNull, STDIN_FILENO);
            execve(argv[0], argv.data(), environ);
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(errorPipe[1], &error, sizeof error);
            _exit(127);
        }
        const int error = grandchild < 0 ? errno : 0;
        if (error != 0) {
            [[maybe_unused]] const ssize_t written = write(errorPipe[1], &error, sizeof error);
        }
        _exit(error == 0 ? 0 : 1);
    }
    const int forkError = child < 0 ? errno : 0;
    close(errorPipe[1]);
    if (devNull >= 0) close(devNull);
    if (forkError != 0) {
        close(errorPipe[0]);
        return forkError;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file comes once the grandchild has exec'd (the pipe closes on exec) or died.
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(errorPipe[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(errorPipe[0]);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

bool LaunchUrl(const std::string& address) {
    const char* custom = std::getenv(OPENER_VARIABLE);
    const std::string program = (custom && *custom) ? custom : DEFAULT_OPENER;
    const std::string resolved = ResolveProgram(program);
    if (resolved.empty()) {
        Log::Warning("OpenUrl: launcher \"" + program + "\" not found; \"" + address +
                     "\" not opened");
        return false;
    }
    if (const int error = SpawnDetached(resolved, address); error != 0) {
        Log::Warning("OpenUrl: could not start \"" + resolved + "\" for \"" + address +
                     "\": " + std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace engine
