#include "engine/platform/web/WebRequest.h"

#include <utility>

namespace engine {

void WebRequest::Cancel() {
    if (_done) return;
    _cancelRequested.store(true, std::memory_order_relaxed);
    // Whoever cancels is usually going away; its callback must not be called afterwards.
    _onComplete = nullptr;
}

void WebRequest::Complete(WebResult result, bool runCallback) {
    if (_done) return;
    if (IsCancelled()) {
        result = WebResult{};
        result.isNetworkError = true;
        result.error = "web request to " + _url + " was cancelled";
    }
    _result = std::move(result);
    _done = true;
    Callback callback = std::move(_onComplete);
    _onComplete = nullptr;
    if (runCallback && callback) callback(_result);
}

}  // namespace engine
