// A small threaded HTTP/1.1 server on 127.0.0.1 with an ephemeral port, so web tests (the engine's
// web client, the game's privacy check) talk to a real socket. Each connection gets one response
// chosen by the handler, then is closed. Test programs that use it add this folder's .cpp.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace keyhole_test {

struct HttpReply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool chunked = false;  // send the body without a Content-Length
    bool silent = false;   // read the request, then never answer
};

// A plain answer: a status and a body.
inline HttpReply Reply(int status, std::string body) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

class LocalHttpServer {
public:
    using Handler = std::function<HttpReply(const std::string& path)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const;
    // Requests whose head has been read so far.
    int RequestCount() const { return _requests.load(); }

private:
    void AcceptLoop();
    void Serve(int fd);

    Handler _handler;
    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _requests{0};
    std::thread _acceptor;
    std::mutex _mutex;
    std::vector<std::thread> _connections;
    std::vector<int> _openFds;
};

// A port on 127.0.0.1 that nothing listens on (bound once to find it free, then released).
int UnusedPort();

}  // namespace keyhole_test
