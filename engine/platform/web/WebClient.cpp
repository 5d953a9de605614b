#include "engine/platform/web/WebClient.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/web/CurlLibrary.h"
#include "engine/platform/web/WebTransfer.h"

namespace engine {
namespace {

struct Finished {
    std::shared_ptr<WebRequest> request;
    WebResult result;
};

// While transfers run, the worker wakes at least this often to notice cancelled requests.
constexpr int CANCEL_CHECK_MS = 50;
// With nothing to do it sleeps until Get() or the destructor wakes it.
constexpr int IDLE_WAIT_MS = 60'000;

}  // namespace

// The state both threads touch. The worker opens curl and owns its handles; the main thread
// only queues requests and collects results, always under the mutex, and wakes the worker once
// `multi` is made (`ready`). Until then the worker finds what was queued when it starts.
struct WebClient::Shared {
    const WebClientOptions options;
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::atomic<bool> ready{false};
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::string noCurl;  // under the mutex: why there is no curl, once the worker found out
    std::vector<std::shared_ptr<WebRequest>> incoming;
    std::vector<Finished> finished;

    explicit Shared(WebClientOptions opts) : options(opts) {}

    void Deliver(std::shared_ptr<WebRequest> request, WebResult result) {
        std::lock_guard lock(mutex);
        finished.push_back({std::move(request), std::move(result)});
    }
    static WebResult NoCurl(const WebRequest& request, const std::string& why) {
        return WebTransfer::Fail("web request to " + request.Url() +
                                 " failed: the web client has no curl (" + why + ")");
    }
    void Wake() {
        if (ready.load()) curl->multi_wakeup(multi);
    }

    // The worker: opens curl, then runs transfers until stopping.
    void Start();
    void Run();
};

void WebClient::Shared::Start() {
    std::string why;
    curl = CurlLibrary::Get(&why);
    if (curl && !(multi = curl->multi_init())) why = "curl_multi_init failed";
    if (!multi) {
        Log::Error("web client: " + why + "; every request will fail");
        std::lock_guard lock(mutex);
        noCurl = why;
        for (auto& request : incoming) finished.push_back({request, NoCurl(*request, why)});
        incoming.clear();
        return;
    }
    ready.store(true);
    Run();
}

void WebClient::Shared::Run() {
    std::vector<std::unique_ptr<WebTransfer>> active;
    auto finish = [&](std::size_t index, WebResult result) {
        WebTransfer& transfer = *active[index];
        curl->multi_remove_handle(multi, transfer.Handle());
        Deliver(transfer.Request(), std::move(result));
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    };

    while (!stopping.load()) {
        std::vector<std::shared_ptr<WebRequest>> fresh;
        {
            std::lock_guard lock(mutex);
            fresh.swap(incoming);
        }
        for (auto& request : fresh) {
            auto transfer = std::make_unique<WebTransfer>(*curl, request, options, stopping);
            if (!transfer->Handle() ||
                curl->multi_add_handle(multi, transfer->Handle()) != CURLM_OK) {
                Deliver(request, WebTransfer::Fail("web request to " + request->Url() +
                                                   " could not be started"));
                continue;
            }
            active.push_back(std::move(transfer));
        }
        // A cancelled request may sit on a silent socket where curl never calls back; drop it here.
        for (std::size_t i = active.size(); i-- > 0;) {
            if (active[i]->Request()->IsCancelled()) {
                finish(i, WebTransfer::Fail("web request to " + active[i]->Request()->Url() +
                                            " was cancelled"));
            }
        }

        int running = 0;
        curl->multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl->multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(), [&](const auto& transfer) {
                return transfer->Handle() == message->easy_handle;
            });
            if (it == active.end()) continue;
            const auto index = static_cast<std::size_t>(it - active.begin());
            finish(index, (*it)->Finish(message->data.result));
        }

        curl->multi_poll(multi, nullptr, 0, active.empty() ? IDLE_WAIT_MS : CANCEL_CHECK_MS,
                         nullptr);
    }

    // Shutting down: nothing is left half-done for the main thread to wait on.
    for (std::size_t i = active.size(); i-- > 0;) {
        finish(i, WebTransfer::Fail("web request to " + active[i]->Request()->Url() +
                                    " was cancelled: the web client shut down"));
    }
    std::lock_guard lock(mutex);
    for (auto& request : incoming) {
        finished.push_back(
            {request, WebTransfer::Fail("web request to " + request->Url() +
                                        " was cancelled: the web client shut down")});
    }
    incoming.clear();
}

WebClient::WebClient(WebClientOptions options)
    : _options(options), _shared(std::make_unique<Shared>(options)) {
    _worker = std::thread([shared = _shared.get()] { shared->Start(); });
}

WebClient::~WebClient() {
    // Seen by the worker before it waits (ready is raised before its first look at stopping),
    // or woken out of its wait here.
    _shared->stopping.store(true);
    _shared->Wake();
    if (_worker.joinable()) _worker.join();
    if (_shared->multi) _shared->curl->multi_cleanup(_shared->multi);
    // Whoever waits on a handle sees it finish; callbacks may point at objects already gone.
    for (auto& item : _shared->finished) item.request->Complete(std::move(item.result), false);
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequest::Callback onComplete) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    request->_onComplete = std::move(onComplete);
    ++_pending;
    {
        std::lock_guard lock(_shared->mutex);
        if (!_shared->noCurl.empty()) {
            _shared->finished.push_back({request, Shared::NoCurl(*request, _shared->noCurl)});
            return request;
        }
        _shared->incoming.push_back(request);
    }
    _shared->Wake();
    return request;
}

int WebClient::Poll() {
    std::vector<Finished> batch;
    {
        std::lock_guard lock(_shared->mutex);
        batch.swap(_shared->finished);
    }
    for (auto& item : batch) {
        --_pending;
        try {
            item.request->Complete(std::move(item.result), true);
        } catch (const std::exception& e) {
            // One faulty callback must not leave the other requests of this frame undelivered.
            Log::Error("web request callback for " + item.request->Url() + " threw: " + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

}  // namespace engine
