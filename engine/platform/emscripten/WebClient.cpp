// Web requests in the browser: the page's own fetch, which runs beside the frames without a
// thread of ours. Each request gets an id; the script keeps its outcome until Poll() collects
// it on the main thread, so callbacks run where they do on the desktop.
#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/web/WebClient.h"

// clang-format off
// Starts fetch(url): credentials are never sent, the whole transfer is bounded by `timeoutMs`
// and a body over `maxBytes` aborts it. (EM_JS bodies pass through the C preprocessor, which
// splits "=>": plain functions only.)
EM_JS(void, keyhole_fetch_start, (int id, const char* url, int timeoutMs, int maxBytes), {
    var address = UTF8ToString(url);
    var jobs = Module.keyholeFetches || (Module.keyholeFetches = {});
    var controller = new AbortController();
    var job = {controller: controller, done: false};
    jobs[id] = job;
    function finish(status, networkError, text, error) {
        // The first outcome wins. Aborting the controller makes the pending fetch or read reject,
        // which reaches the catch below and calls this again; without the check that general
        // failure would replace the timeout or size message.
        if (job.done) return;
        clearTimeout(job.timer);
        job.done = true;
        job.status = status;
        job.networkError = networkError;
        job.text = text;
        job.error = error;
    }
    job.timer = setTimeout(function() {
        // The rejection caused by abort() is handled only after this function returns, so the
        // finish() that follows records the timeout first.
        controller.abort();
        finish(0, true, "", "web request to " + address + " timed out");
    }, timeoutMs);
    fetch(address, {credentials: "omit", redirect: "follow", signal: controller.signal})
        .then(function(response) {
            var parts = [];
            var size = 0;
            // A response may have no body stream; pump() then goes straight to done() and the text
            // is empty.
            var reader = response.body ? response.body.getReader() : null;
            function done() {
                var body = new Uint8Array(size);
                var at = 0;
                for (var i = 0; i < parts.length; ++i) {
                    body.set(parts[i], at);
                    at += parts[i].length;
                }
                // Decoding waits until the pieces are joined, because a multi-byte UTF-8 character
                // may be split between two chunks. A 404 also ends here, with its status and body
                // kept.
                finish(response.status, false, new TextDecoder().decode(body), "");
            }
            function pump() {
                if (!reader) return done();
                // Each read's promise is returned so the chain stays linked and a connection lost
                // halfway still reaches the catch.
                return reader.read().then(function(chunk) {
                    if (chunk.done) return done();
                    size += chunk.value.length;
                    // With maxBytes 10, chunks of 6 and 4 bytes pass at exactly 10, while 6 and 5
                    // make 11 and abort.
                    if (size > maxBytes) {
                        controller.abort();
                        finish(response.status, true, "", "web request to " + address +
                               " returned more than " + maxBytes + " bytes");
                        return;
                    }
                    parts.push(chunk.value);
                    return pump();
                });
            }
            return pump();
        })
        .catch(function(e) { finish(0, true, "", "web request to " + address + " failed: " + e); });
});

// 1 once the request finished (status, flags, text and error are then written), else 0.
EM_JS(int, keyhole_fetch_take, (int id, int* status, int* networkError, char** text, char** error), {
    var jobs = Module.keyholeFetches || {};
    var job = jobs[id];
    if (!job || !job.done) return 0;
    delete jobs[id];
    function copy(s) {
        // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte. The block belongs
        // to the caller, and Poll() frees it.
        var bytes = lengthBytesUTF8(s) + 1;
        var p = _malloc(bytes);
        stringToUTF8(s, p, bytes);
        return p;
    }
    HEAP32[status >> 2] = job.status;
    HEAP32[networkError >> 2] = job.networkError ? 1 : 0;
    HEAP32[text >> 2] = copy(job.text);
    HEAP32[error >> 2] = copy(job.error);
    return 1;
});

// Deleting the job first means a late finish() from the rejected fetch writes to an object nobody
// looks up any more. An unknown id is ignored.
EM_JS(void, keyhole_fetch_abort, (int id), {
    var jobs = Module.keyholeFetches || {};
    var job = jobs[id];
    if (!job) return;
    delete jobs[id];
    clearTimeout(job.timer);
    job.controller.abort();
});
// clang-format on

namespace engine {
namespace {

bool IsHttpAddress(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

WebResult Failed(std::string error) {
    WebResult result;
    result.isNetworkError = true;
    result.error = std::move(error);
    return result;
}

}  // namespace

// The key in `running` is the id the script files its job under, so an entry has to leave both
// places together.
struct WebClient::Shared {
    int nextId = 1;
    std::unordered_map<int, std::shared_ptr<WebRequest>> running;
    std::vector<std::pair<std::shared_ptr<WebRequest>, WebResult>> refused;  // never started
};

WebClient::WebClient(WebClientOptions options)
    : _options(options), _shared(std::make_unique<Shared>()) {}

// Requests are shared with whoever called Get() and may outlive the client, so each one still open
// is given a result here.
WebClient::~WebClient() {
    for (auto& [id, request] : _shared->running) {
        keyhole_fetch_abort(id);
        request->Complete(
            Failed("web request to " + request->Url() + " was cancelled: the web client shut down"),
            false);
    }
    for (auto& [request, result] : _shared->refused) request->Complete(std::move(result), false);
}

// Never completes the request itself: even a refused address waits in `refused` for the next
// Poll(), so a callback cannot run before the caller holds its handle. Each increment of _pending
// is matched by one decrement in Poll().
std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequest::Callback onComplete) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    request->_onComplete = std::move(onComplete);
    ++_pending;
    if (!IsHttpAddress(request->Url())) {
        _shared->refused.emplace_back(
            request, Failed("web request to " + request->Url() + " refused: only http and https"));
        return request;
    }
    const int id = _shared->nextId++;
    _shared->running.emplace(id, request);
    keyhole_fetch_start(id, request->Url().c_str(), static_cast<int>(_options.totalTimeout.count()),
                        static_cast<int>(_options.maxBodyBytes));
    return request;
}

int WebClient::Poll() {
    std::vector<std::pair<std::shared_ptr<WebRequest>, WebResult>> batch;
    batch.swap(_shared->refused);
    for (auto it = _shared->running.begin(); it != _shared->running.end();) {
        // Tested before the outcome is taken, so a request cancelled after its transfer finished
        // is still reported as cancelled.
        if (it->second->IsCancelled()) {
            keyhole_fetch_abort(it->first);
            batch.emplace_back(it->second,
                               Failed("web request to " + it->second->Url() + " was cancelled"));
            it = _shared->running.erase(it);
            continue;
        }
        int status = 0, networkError = 0;
        // Set only when keyhole_fetch_take returns 1; the strings are then ours and are freed once
        // `result` has copied them.
        char* text = nullptr;
        char* error = nullptr;
        if (!keyhole_fetch_take(it->first, &status, &networkError, &text, &error)) {
            ++it;
            continue;
        }
        WebResult result;
        result.statusCode = status;
        result.isNetworkError = networkError != 0;
        // The two error flags exclude each other: a 404 is an HTTP error and keeps its text, while
        // an oversized 200 is a network error with status 200 and no text.
        result.isHttpError = !result.isNetworkError && status >= 400;
        if (!result.isNetworkError) result.text = text;
        result.error = error;
        std::free(text);
        std::free(error);
        batch.emplace_back(it->second, std::move(result));
        it = _shared->running.erase(it);
    }
    // Callbacks run only after the loop over `running` has ended, because one that calls Get()
    // inserts into that map and could invalidate the iterator.
    for (auto& [request, result] : batch) {
        // Lowered before the callback, so the count is right inside it and stays right if it
        // throws.
        --_pending;
        try {
            request->Complete(std::move(result), true);
        } catch (const std::exception& e) {
            Log::Error("web request callback for " + request->Url() + " threw: " + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

}  // namespace engine
