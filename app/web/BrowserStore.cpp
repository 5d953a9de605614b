/*
 * Opens the preferences store in the page's mounted directory and, once a frame, asks the page to
 * write it back when its files have changed. Change is judged by comparing a text built from the
 * directory with the one kept from the last check. `Open` takes the first such text, so it has to
 * run before `AfterFrame`.
 */
#include "app/web/BrowserStore.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

EM_JS(int, keyhole_store_persistent, (), { return Module.keyholeStorePersistent ? 1 : 0; });
EM_JS(void, keyhole_store_write_back, (), { Module.keyholeStoreWriteBack(); });

namespace keyhole {

namespace fs = std::filesystem;

bool BrowserStore::Persistent() {
    return keyhole_store_persistent() != 0;
}

std::unique_ptr<engine::PrefsStore> BrowserStore::Open() {
    if (!Persistent())
        engine::Log::Warning(
            "keyhole: the browser keeps no storage for this page; progress "
            "lasts for this visit only");
    auto store = engine::PrefsStore::Open(DIRECTORY);
    // Taken after the store has opened, so whatever opening does to the files is part of the
    // baseline and starts no write-back.
    _written = Signature();
    return store;
}

// Names, sizes and change times of the store's files: SQLite rewrites them on every save.
std::string BrowserStore::Signature() const {
    std::string signature;
    std::error_code ec;
    // The error-code overloads keep a missing or unreadable directory from throwing: the loop just
    // ends, and the signature holds what was read so far.
    for (fs::recursive_directory_iterator it(DIRECTORY, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto size =
            static_cast<unsigned long long>(it->is_regular_file(ec) ? it->file_size(ec) : 0);
        const auto time =
            static_cast<long long>(fs::last_write_time(it->path(), ec).time_since_epoch().count());
        signature += it->path().filename().string() + ":" + std::to_string(size) + ":" +
                     std::to_string(time) + ";";
    }
    return signature;
}

void BrowserStore::AfterFrame() {
    if (!Persistent()) return;
    std::string now = Signature();
    if (now == _written) return;
    _written = std::move(now);
    keyhole_store_write_back();
}

}  // namespace keyhole
