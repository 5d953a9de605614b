// HTTP GET on one worker thread, with results handed back on the main thread by Poll().
// The engine's loop calls Poll() once per frame; callbacks and IsDone() change only there.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/web/WebClientOptions.h"
#include "engine/platform/web/WebRequest.h"

namespace engine {

class WebClient {
public:
    explicit WebClient(WebClientOptions options = {});
    // Aborts every running transfer and joins the worker. Handles still pending become done
    // (a finished transfer keeps its result, the rest read as cancelled); no callback runs.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts an HTTP GET of `url` and returns at once. Only http and https are fetched, TLS
    // certificates and host names are verified. `onComplete` (may be empty) runs from Poll().
    std::shared_ptr<WebRequest> Get(std::string url, WebRequest::Callback onComplete = {});

    // Hands every result the worker has finished to its request and runs the callbacks, on the
    // calling thread. Returns how many requests completed.
    int Poll();

    // Requests sent and not yet completed by Poll().
    std::size_t PendingCount() const { return _pending; }
    const WebClientOptions& Options() const { return _options; }

private:
    struct Shared;

    const WebClientOptions _options;
    std::unique_ptr<Shared> _shared;
    std::thread _worker;
    std::size_t _pending = 0;
};

}  // namespace engine
