// TLS against a real local TLS server whose certificate nobody vouches for: it must be refused.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/web/WebClient.h"
#include "support/LocalHttpServer.h"
#include "engine/web/TempDir.h"

using namespace std::chrono_literals;

namespace {

// An `openssl s_server` child, stopped when the test ends however it ends.
class TlsServer {
public:
    // Returns as soon as the child is spawned, which is before it listens; callers must wait until
    // Accepts succeeds on the port.
    TlsServer(const std::string& cert, const std::string& key, int port) {
        const std::string accept = "127.0.0.1:" + std::to_string(port);
        std::vector<std::string> args = {"openssl", "s_server", "-quiet", "-www", "-accept",
                                         accept,    "-cert",    cert,     "-key", key};
        std::vector<char*> argv;
        // The pointers refer into the strings of args, so args must not change or go away before
        // the spawn. The list has to end with a null pointer.
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // posix_spawnp returns an error number directly, and the pid is unspecified after a
        // failure, so it is put back to -1 for Started and the destructor to rely on.
        if (posix_spawnp(&_pid, "openssl", &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~TlsServer() {
        // Passing -1 to kill would signal every process this user may signal, so a failed spawn
        // must stop here.
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        // Reaps the child, so no zombie is left and the server is gone before the test returns.
        waitpid(_pid, nullptr, 0);
    }
    bool Started() const { return _pid > 0; }

private:
    pid_t _pid = -1;
};

// Tells whether something listens on the loopback port by connecting and closing at once, with no
// TLS handshake.
bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

TEST(WebTlsTest, UntrustedCertificateIsANetworkError) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
    keyhole_test::TempDir dir;
    const std::string cert = (dir.Path() / "cert.pem").string();
    const std::string key = (dir.Path() / "key.pem").string();
    // Self-signed, but for the right address: only the missing trust can fail the handshake.
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1"
        " -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
        " -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);

    const int port = keyhole_test::UnusedPort();
    TlsServer server(cert, key, port);
    ASSERT_TRUE(server.Started());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!Accepts(port) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(Accepts(port));

    engine::WebClientOptions options;
    options.totalTimeout = 5s;
    engine::WebClient client(options);
    auto request = client.Get("https://127.0.0.1:" + std::to_string(port) + "/");
    // The deadline was set before the wait for the server. Even if that wait used it up, ten
    // seconds remain here, twice the client's total time-out.
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline + 10s) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Result().isNetworkError);
    EXPECT_EQ(request->Result().text, "");
    // A time-out or a refused connection would also be a network error; only the word
    // "certificate" shows that the handshake failed for the intended reason.
    EXPECT_NE(request->Result().error.find("certificate"), std::string::npos)
        << request->Result().error;
}

}  // namespace
