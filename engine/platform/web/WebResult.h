// The outcome of one web request: what the server said, or why nothing usable arrived.
#pragma once

#include <string>

namespace engine {

struct WebResult {
    // The last HTTP status received (after redirects); 0 when no response arrived at all.
    long statusCode = 0;
    // The transfer failed: no connection, time-out, TLS failure, too many redirects, a refused
    // protocol, a body over the size cap or a cancelled request. The body is empty then.
    bool isNetworkError = false;
    // A response arrived with a status of 400 or more; its body is still delivered.
    bool isHttpError = false;
    // The response body as received (UTF-8 as far as the server is honest).
    std::string text;
    // Why the request failed, naming the address; empty on success and on HTTP errors.
    std::string error;

    // A usable answer: no network error and no HTTP error.
    bool Succeeded() const { return !isNetworkError && !isHttpError; }
};

}  // namespace engine
