/*
 * Serves canned HTTP replies on a loopback port to clients in tests. One thread accepts
 * connections and gives each its own thread, which reads a request head, asks the handler for a
 * reply to its target, sends it and closes. The stop flag ends the waiting loops, and the mutex
 * guards the list of open sockets that the destructor shuts down.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace keyhole_test {
namespace {

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away; nothing to report
        sent += static_cast<std::size_t>(n);
    }
}

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : _handler(std::move(handler)) {
    _listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one, so that Url
    // can name it.
    sockaddr_in address = Loopback(0);
    if (_listenFd < 0 ||
        bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listenFd, 64) != 0) {
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    _stopping = true;
    // Joined first, so that no connection is added while the ones below are shut down and joined.
    _acceptor.join();
    {
        // Shutdown wakes a thread blocked in send or recv. The lock must be released before the
        // joins, because Serve takes it to finish.
        std::lock_guard lock(_mutex);
        for (int fd : _openFds) shutdown(fd, SHUT_RDWR);
    }
    for (auto& connection : _connections) connection.join();
    close(_listenFd);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LocalHttpServer::AcceptLoop() {
    while (!_stopping) {
        pollfd entry{_listenFd, POLLIN, 0};
        // The short wait lets the loop notice _stopping within about 10 ms even when nobody
        // connects.
        if (poll(&entry, 1, 10) <= 0) continue;
        const int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(_mutex);
        _openFds.push_back(fd);
        _connections.emplace_back([this, fd] { Serve(fd); });
    }
}

void LocalHttpServer::Serve(int fd) {
    std::string head;
    char buffer[4096];
    // Reads up to the blank line that ends the head, which may arrive in several pieces. A request
    // body is not waited for.
    while (head.find("\r\n\r\n") == std::string::npos && !_stopping) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 10) <= 0) continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    // The target lies between the first two spaces: "GET /a HTTP/1.1" has them at 3 and 6, which
    // gives "/a". A head without both gets no reply and is not counted.
    const std::size_t firstSpace = head.find(' ');
    const std::size_t secondSpace = head.find(' ', firstSpace + 1);
    if (firstSpace != std::string::npos && secondSpace != std::string::npos) {
        ++_requests;
        // Runs on the connection's thread, so simultaneous requests can call the handler at the
        // same time.
        const HttpReply reply = _handler(head.substr(firstSpace + 1, secondSpace - firstSpace - 1));
        // A silent reply keeps the connection open without a byte until the server is destroyed,
        // so the client has to run into its own time-out.
        if (reply.silent) {
            while (!_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else {
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                              Reason(reply.status) + "\r\nConnection: close\r\n";
            for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
            if (reply.chunked) {
                out += "Transfer-Encoding: chunked\r\n\r\n";
                // Each piece is preceded by its size in hex: a body of 600 bytes goes out as 100,
                // 100 and 58 (256, 256 and 88 bytes). An empty body sends just the closing zero
                // chunk.
                for (std::size_t at = 0; at < reply.body.size(); at += 256) {
                    const std::string piece = reply.body.substr(at, 256);
                    char size[16];
                    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                    out += size + piece + "\r\n";
                }
                out += "0\r\n\r\n";
            } else {
                out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" +
                       reply.body;
            }
            SendAll(fd, out);
        }
    }
    // Removal and close share one lock, so the destructor cannot shut down a descriptor number
    // that has already been closed and reused.
    std::lock_guard lock(_mutex);
    _openFds.erase(std::remove(_openFds.begin(), _openFds.end(), fd), _openFds.end());
    close(fd);
}

// Binds to port 0 to learn a free port, then closes the socket without ever listening, so the port
// is released again on return.
int UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace keyhole_test
