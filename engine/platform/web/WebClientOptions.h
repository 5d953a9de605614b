// Limits every request of a web client obeys, so a slow or hostile server cannot hang or flood us.
#pragma once

#include <chrono>
#include <cstddef>

namespace engine {

struct WebClientOptions {
    // Time allowed to establish the connection (including the TLS handshake).
    std::chrono::milliseconds connectTimeout{10'000};
    // Time allowed for the whole transfer, connection included.
    std::chrono::milliseconds totalTimeout{10'000};
    // Largest body accepted; a larger one aborts the transfer as a network error.
    std::size_t maxBodyBytes = 1024 * 1024;
    // Redirects followed before giving up (each hop must stay on http or https).
    long maxRedirects = 5;
};

}  // namespace engine
