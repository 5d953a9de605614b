// The store in the browser's persistent storage. The page mounts IndexedDB at /data and reads it
// back before the game starts (keyhole-pre.js); the SQLite store lives there like on a disk.
// After every frame in which its files changed, they are written back to IndexedDB in one
// transaction, so a save reaches the browser's storage whole or not at all, also when the tab
// is closed in the middle. The page also writes back when it is hidden or left.
#pragma once

#include <memory>
#include <string>

namespace engine {
class PrefsStore;
}

namespace keyhole {

class BrowserStore {
public:
    static constexpr const char* DIRECTORY = "/data";

    std::unique_ptr<engine::PrefsStore> Open();
    // Starts a write-back when the store's files differ from the last one written back.
    void AfterFrame();

    // Whether the page kept IndexedDB (false: private mode or no storage; progress then lasts
    // for this visit only).
    static bool Persistent();

private:
    std::string Signature() const;
    std::string _written;
};

}  // namespace keyhole
