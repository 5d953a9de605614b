// libcurl opened when the web client's worker first needs it rather than when the program
// starts: curl and the thirty-odd libraries under it (TLS, Kerberos, LDAP, SSH, HTTP/2) cost
// about 14 ms of dynamic linking before main(), and nothing on the first screen waits for the
// network. Only the calls the client makes are looked up. Internal to WebClient and WebTransfer.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    void (*easy_cleanup)(CURL* easy) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued) = nullptr;
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned int count, int timeoutMs,
                            int* ready) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM* multi) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;

    // The library, opened and initialised on the first call (from any thread); null when it
    // cannot be opened or lacks a call, with the reason logged once and kept in `*why`.
    static const CurlLibrary* Get(std::string* why = nullptr);
};

}  // namespace engine
