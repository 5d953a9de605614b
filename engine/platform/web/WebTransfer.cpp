/*
 * Turns one request into a configured curl handle, and curl's outcome back into a WebResult. The
 * constructor sets the options and registers this object with curl, which then calls OnBody as
 * data arrives and OnProgress while the transfer runs. Both can stop the transfer through their
 * return value, and Finish reads the state they leave behind to word the result. Finish needs a
 * handle, so a transfer whose Handle() is null can only be answered through Fail.
 */
#include "engine/platform/web/WebTransfer.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Curl keeps raw pointers to this object and its error buffer, so the object must stay at one
// address until the handle is cleaned up. `curl` and `stopping` are held by reference and must
// outlive it; `options` is only read here.
WebTransfer::WebTransfer(const CurlLibrary& curl, std::shared_ptr<WebRequest> request,
                         const WebClientOptions& options, const std::atomic<bool>& stopping)
    : _curl(curl),
      _request(std::move(request)),
      _maxBodyBytes(options.maxBodyBytes),
      _stopping(stopping) {
    _easy = _curl.easy_init();
    if (!_easy) return;
    bool ok = true;
    // The argument is evaluated before the call, so later options are still set after one fails;
    // `ok` merely remembers that failure.
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(_curl.easy_setopt(_easy, CURLOPT_URL, _request->Url().c_str()));
    set(_curl.easy_setopt(_easy, CURLOPT_PRIVATE, this));
    set(_curl.easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorBuffer));
    set(_curl.easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L));
    // Abandoning a transfer mid name-lookup must not wait for the resolver thread to finish.
    set(_curl.easy_setopt(_easy, CURLOPT_QUICK_EXIT, 1L));
    set(_curl.easy_setopt(_easy, CURLOPT_HTTPGET, 1L));
    set(_curl.easy_setopt(_easy, CURLOPT_USERAGENT, "Keyhole"));
    // Only the web: no file:, ftp:, smb: and the like, neither asked for nor reached by redirect.
    set(_curl.easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(_curl.easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(_curl.easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L));
    set(_curl.easy_setopt(_easy, CURLOPT_MAXREDIRS, options.maxRedirects));
    set(_curl.easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L));
    set(_curl.easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L));
    set(_curl.easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS,
                          static_cast<long>(options.connectTimeout.count())));
    set(_curl.easy_setopt(_easy, CURLOPT_TIMEOUT_MS,
                          static_cast<long>(options.totalTimeout.count())));
    // A declared length over the cap is refused before any byte is read; an undeclared one is
    // cut off in OnBody. The cap applies to the decoded body, so compression cannot dodge it.
    set(_curl.easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(options.maxBodyBytes)));
    set(_curl.easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, ""));
    set(_curl.easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody));
    set(_curl.easy_setopt(_easy, CURLOPT_WRITEDATA, this));
    set(_curl.easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L));
    set(_curl.easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &WebTransfer::OnProgress));
    set(_curl.easy_setopt(_easy, CURLOPT_XFERINFODATA, this));
    if (!ok) {
        // Without every limit in place the request is not sent at all.
        Log::Error("web request to " + _request->Url() + ": curl refused an option");
        // The null handle tells the caller that nothing can be sent, and keeps the destructor from
        // cleaning up twice.
        _curl.easy_cleanup(_easy);
        _easy = nullptr;
    }
}

WebTransfer::~WebTransfer() {
    if (_easy) _curl.easy_cleanup(_easy);
}

std::size_t WebTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<WebTransfer*>(self);
    const std::size_t bytes = size * count;
    // The stored body never exceeds the cap, so this subtraction cannot wrap, while adding the
    // sizes could. With a cap of 1000 and 900 bytes stored, a block of 100 fits and one of 101
    // aborts.
    if (bytes > transfer->_maxBodyBytes - transfer->_body.size()) {
        // Curl reports a short return as a general write error; this flag lets Finish name the
        // size limit instead.
        transfer->_bodyTooLarge = true;
        return 0;  // anything short of `bytes` makes curl abort the transfer
    }
    transfer->_body.append(data, bytes);
    return bytes;
}

// A nonzero return ends the transfer with CURLE_ABORTED_BY_CALLBACK, so shutdown and Cancel() both
// read as cancelled in Finish.
int WebTransfer::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<WebTransfer*>(self);
    const bool abort =
        transfer->_stopping.load(std::memory_order_relaxed) || transfer->_request->IsCancelled();
    return abort ? 1 : 0;
}

// Call it once per transfer: on success the gathered body is moved out.
WebResult WebTransfer::Finish(CURLcode code) {
    WebResult result;
    // Read before looking at `code`, so a transfer that breaks off after the headers still reports
    // its status, such as 200 with a body over the cap.
    _curl.easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
    if (code == CURLE_OK) {
        result.isHttpError = result.statusCode >= 400;
        result.text = std::move(_body);
        return result;
    }
    const std::string& url = _request->Url();
    const std::string detail = _errorBuffer[0] ? _errorBuffer : _curl.easy_strerror(code);
    result.isNetworkError = true;
    // Tested first because an abort from OnBody arrives under a different code than a declared
    // length over the cap.
    if (_bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response from " + url + " is larger than the limit of " +
                       std::to_string(_maxBodyBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "web request to " + url + " was cancelled";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = "web request to " + url + " timed out: " + detail;
    } else {
        result.error = "web request to " + url + " failed: " + detail;
    }
    // Cancelling is deliberate, so it is not logged.
    if (code != CURLE_ABORTED_BY_CALLBACK) Log::Warning(result.error);
    return result;
}

WebResult WebTransfer::Fail(std::string error) {
    WebResult result;
    result.isNetworkError = true;
    result.error = std::move(error);
    return result;
}

}  // namespace engine
