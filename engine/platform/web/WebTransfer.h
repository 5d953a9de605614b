// One GET on the worker thread: a configured curl easy handle, the body gathered under the cap,
// and the translation of curl's outcome into a WebResult. Internal to WebClient.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/web/CurlLibrary.h"
#include "engine/platform/web/WebClientOptions.h"
#include "engine/platform/web/WebRequest.h"
#include "engine/platform/web/WebResult.h"

namespace engine {

class WebTransfer {
public:
    // `stopping` is the client's shutdown flag; the transfer aborts as soon as it is raised.
    WebTransfer(const CurlLibrary& curl, std::shared_ptr<WebRequest> request,
                const WebClientOptions& options, const std::atomic<bool>& stopping);
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    // Null when curl could not make a handle for this request.
    CURL* Handle() const { return _easy; }
    const std::shared_ptr<WebRequest>& Request() const { return _request; }

    // The result once curl reports the transfer finished with `code`.
    WebResult Finish(CURLcode code);
    // The result of a transfer that could not start or was abandoned.
    static WebResult Fail(std::string error);

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    const CurlLibrary& _curl;
    std::shared_ptr<WebRequest> _request;
    const std::size_t _maxBodyBytes;
    const std::atomic<bool>& _stopping;
    CURL* _easy = nullptr;
    std::string _body;
    bool _bodyTooLarge = false;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
