/*
 * Opens libcurl at run time and hands out a table of its functions. The first Get() runs Load(),
 * which opens the library, looks up each call and then initialises curl; the outcome, good or bad,
 * is kept for the rest of the program. The table is given out only when all three steps succeeded.
 */
#include "engine/platform/web/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The soname of the libcurl the headers describe (version 4 is every curl since 7.16).
constexpr const char* CURL_SONAME = "libcurl.so.4";

// F is deduced from the table's member, so the cast matches its signature. Only the first absent
// name is kept: if curl_multi_poll and curl_multi_wakeup are both absent, `missing` names
// curl_multi_poll.
template <typename F>
bool Find(void* library, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

// `ok` turns true only at the end of Load(); each earlier return fills `why`.
struct Loaded {
    CurlLibrary calls;
    bool ok = false;
    std::string why;
};

Loaded Load() {
    Loaded loaded;
    // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a request;
    // RTLD_LOCAL keeps curl's symbols out of later lookups by other libraries.
    void* library = dlopen(CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        loaded.why = std::string("cannot open ") + CURL_SONAME + ": " + (error ? error : "?");
        return loaded;
    }
    CurlLibrary& c = loaded.calls;
    std::string missing;
    Find(library, "curl_global_init", c.global_init, missing);
    Find(library, "curl_easy_init", c.easy_init, missing);
    Find(library, "curl_easy_setopt", c.easy_setopt, missing);
    Find(library, "curl_easy_getinfo", c.easy_getinfo, missing);
    Find(library, "curl_easy_strerror", c.easy_strerror, missing);
    Find(library, "curl_easy_cleanup", c.easy_cleanup, missing);
    Find(library, "curl_multi_init", c.multi_init, missing);
    Find(library, "curl_multi_add_handle", c.multi_add_handle, missing);
    Find(library, "curl_multi_remove_handle", c.multi_remove_handle, missing);
    Find(library, "curl_multi_perform", c.multi_perform, missing);
    Find(library, "curl_multi_info_read", c.multi_info_read, missing);
    Find(library, "curl_multi_poll", c.multi_poll, missing);
    Find(library, "curl_multi_wakeup", c.multi_wakeup, missing);
    Find(library, "curl_multi_cleanup", c.multi_cleanup, missing);
    if (!missing.empty()) {
        // Too old a curl (curl_multi_wakeup came with 7.68): stays loaded, unused.
        loaded.why = std::string(CURL_SONAME) + " has no " + missing;
        return loaded;
    }
    // Must precede the other curl calls, and needs the pointer check above because it goes through
    // the table itself.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.why = "curl_global_init failed";
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
    static Loaded loaded;
    static std::once_flag once;
    // Threads arriving during the first load wait here, and afterwards `loaded` is only read, so
    // it needs no lock. A failed load is not retried.
    std::call_once(once, [] {
        loaded = Load();
        if (!loaded.ok) Log::Error("web client: " + loaded.why);
    });
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.calls : nullptr;
}

}  // namespace engine
