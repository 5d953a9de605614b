// A handle to one web request sent through a WebClient: a routine can wait on IsDone() and then
// read Result(). Everything here is for the main thread; only the cancel flag crosses threads.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "engine/platform/web/WebResult.h"

namespace engine {

class WebRequest {
public:
    using Callback = std::function<void(const WebResult&)>;

    explicit WebRequest(std::string url) : _url(std::move(url)) {}
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return _url; }
    // True once the client's Poll() has handed over the result (or the request was cancelled).
    bool IsDone() const { return _done; }
    // Meaningful once IsDone(); before that it is an empty result.
    const WebResult& Result() const { return _result; }

    // Abandons the request: the transfer is aborted, the completion callback will not run, and
    // the handle becomes done with a network error. Does nothing once done.
    void Cancel();
    bool IsCancelled() const { return _cancelRequested.load(std::memory_order_relaxed); }

private:
    friend class WebClient;

    // Called by the client on the main thread; runs the callback unless cancelled.
    void Complete(WebResult result, bool runCallback);

    const std::string _url;
    std::atomic<bool> _cancelRequested{false};
    bool _done = false;
    WebResult _result;
    Callback _onComplete;
};

}  // namespace engine
